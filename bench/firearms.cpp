// A full-auto rifle fired into a scene of 300 props while the view sweeps across them: frames of
// 1/60 s in which the trigger is held (a continuous use request every frame, 450 rounds per
// minute, so a shot every 8 or 9 frames), each shot casting its ray through the props, dealing its
// damage through the player's damage dealer to the prop hit, asking the shipped surfaces for the
// bullet-hit effect, queuing its sounds and camera kick; the magazine is topped up whenever it
// runs dry. Each frame is stepped whole: physics, pools taking effects back, particles, the null
// renderer planning the frame, the null sound backend. The cost of a shot is timed on its own, one
// shot per frame (the frames run off the clock, so the effects it starts are simulated and taken
// back as in play); the ray cast alone for the same ray is the baseline of its ratio, and the
// frame with the trigger released that of a held trigger. The run ends with the cost per shot and
// the allocations per frame in steady state.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/RateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentTypes.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"
#include "framework/FrameworkTypes.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemTypes.h"
#include "player/CameraPhysicsHandler.h"
#include "player/CameraPhysicsPreset.h"
#include "player/PlayerCamera.h"
#include "tests/support/AllocationCounter.h"
#include "world/DamageInfo.h"
#include "world/EntityDamageDealer.h"
#include "world/IDamageable.h"
#include "world/WorldTypes.h"

namespace {

using engine::Vec3;
using Varkon::Equipment::Gun;
using Varkon::Equipment::GunInfo;

constexpr double FrameTime = 1.0 / 60.0;
constexpr int PropColumns = 20;
constexpr int PropRows = 15;  // 300 props

// The shipped content, next to this file's folder.
std::string ContentRoot() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/content";
}

// A prop that keeps count of what it took, as a destructible would before it breaks.
struct Prop final : engine::Behaviour, Varkon::IDamageable {
    float taken = 0.0f;
    void TakeDamage(Varkon::DamageInfo damageInfo) override { taken -= damageInfo.Delta; }
};

std::unique_ptr<GunInfo> RifleInfo() {
    auto info = std::make_unique<GunInfo>("Rifle");
    info->Equipping.Duration = 0.0f;
    info->Shooting.Modes = Varkon::Equipment::ProjectileWeaponInfo::FireMode::FullAuto;
    info->Shooting.ShootAudio.m_Clips.Add(engine::Content::LoadAsset<engine::AudioClip>("sounds/RifleShot.wav"));
    Varkon::Equipment::DelayedSound bolt;
    bolt.Delay = 0.05f;
    bolt.Sound.m_Clips.Add(engine::Content::LoadAsset<engine::AudioClip>("sounds/BoltAction.wav"));
    info->Shooting.HandlingAudio.push_back(bolt);
    Varkon::Equipment::DelayedCameraForce kick;
    kick.Delay = 0.02f;
    kick.Force = {{-1.5f, 0.3f, 0.0f}, 1};
    info->Shooting.HandlingCamForces.push_back(kick);
    info->Projectile.RaySpread = 3.0f;
    return info;
}

// The engine with the shipped surfaces and item database, the props and an armed player.
class Range {
    engine::Context m_Context;  // made first and ended last: what the members below hold is its

public:
    Range() {
        engine::PhysicsSystem::Install();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        Varkon::RegisterFrameworkTypes();
        Varkon::Items::RegisterItemTypes();
        Varkon::RegisterWorldTypes();
        Varkon::Equipment::RegisterEquipmentTypes();
        engine::Content::Initialize(ContentRoot());
        engine::AudioConfig audio;
        audio.backend = engine::AudioBackendKind::Null;
        audio.voices = 256;
        engine::AudioSystem::Install(audio);
        engine::RenderConfig render;
        render.backend = engine::RenderBackendKind::Null;
        engine::RenderSystem::Install(render);
        engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bench");
        engine::Instantiate(engine::Content::LoadPrefab("prefabs/SurfaceManager.json"));
        BuildProps();
        BuildPlayer();
        engine::Runtime::Frame(FrameTime);
        host->EquipItem(m_Item);
        engine::Runtime::Frame(FrameTime);
        rays.reserve(8);
        host->GenerateItemUseRays(player, host->ItemUseTransform(), 1, 3.0f, rays);
        gun->FireHitPoints.AddListener([this](const std::span<const Vec3>&) { ++shots; });
    }

    // One frame; with the trigger held, a continuous use request first. The view sweeps to and fro
    // across the props.
    void Frame(bool trigger) {
        Sweep();
        if (trigger) {
            if (!gun->CanBeUsed()) Refill();
            host->TryUse(true, 0);
        }
        engine::Runtime::Frame(FrameTime);
    }

    // One shot whatever the rate of fire: fresh rays from the host, then the shot itself.
    void ShootOnce() {
        Sweep();
        if (!gun->CanBeUsed()) Refill();
        host->GenerateItemUseRays(player, host->ItemUseTransform(), gun->GetUseRaysAmount(), gun->GetUseRaySpreadMod(),
                                  rays);
        gun->Shoot(rays);
    }

    // The ray casts of one shot and nothing else.
    bool CastOnly() {
        engine::RaycastHit hit;
        const auto& projectile = gun->Projectile();
        return engine::Physics::Raycast(rays[0].origin, rays[0].direction, hit, projectile.RayImpact.MaxDistance(),
                                        projectile.RayMask, engine::QueryTriggerInteraction::Collide);
    }

    Varkon::Player* player = nullptr;
    Varkon::Equipment::EquipmentHandler* host = nullptr;
    Gun* gun = nullptr;
    std::vector<engine::Ray> rays;
    std::vector<Prop*> props;
    int shots = 0;

private:
    void Sweep() {
        m_SweepPhase += 0.05f;
        m_View->SetLocalEulerAngles({4.0f * std::sin(m_SweepPhase * 0.7f), 35.0f * std::sin(m_SweepPhase), 0.0f});
    }

    void BuildProps() {
        engine::Material* wood = engine::Content::LoadAsset<engine::Material>("materials/Wood.json");
        engine::Material* metal = engine::Content::LoadAsset<engine::Material>("materials/Metal.json");
        for (int row = 0; row < PropRows; ++row) {
            for (int column = 0; column < PropColumns; ++column) {
                engine::GameObject* go = engine::GameObject::Create("Prop");
                const float x = (static_cast<float>(column) - PropColumns / 2.0f) * 1.2f;
                go->GetTransform()->SetPosition({x, 0.5f + static_cast<float>(row % 3) * 1.1f, 8.0f + row * 2.5f});
                go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
                go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(engine::PrimitiveType::Cube));
                go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial((row + column) % 2 ? wood : metal);
                props.push_back(go->AddComponent<Prop>());
                // Every fifth prop is a heavy loose crate: a hit pushes it, hardly enough to move it away.
                if ((row * PropColumns + column) % 5 == 0) {
                    auto* body = go->AddComponent<engine::Rigidbody>();
                    body->SetUseGravity(false);
                    body->SetMass(1000.0f);
                }
            }
        }
    }

    void BuildPlayer() {
        m_Info = RifleInfo();
        engine::GameObject* body = engine::GameObject::Create("Player");
        body->SetActive(false);
        player = body->AddComponent<Varkon::Player>();
        body->AddComponent<Varkon::EntityDamageDealer>();
        auto* inventory = body->AddComponent<Varkon::Inventory>();
        inventory->InitialContainers().Add({"Ammo Pouch", Varkon::Items::ItemContainerFlags::Storage, 4});

        engine::GameObject* view = engine::GameObject::Create("View");
        m_View = view->GetTransform();
        view->GetTransform()->SetParent(body->GetTransform(), false);
        view->GetTransform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->GetTransform()->SetParent(view->GetTransform(), false);
        auto* camera = eye->AddComponent<engine::Camera>();
        auto* physics = eye->AddComponent<Varkon::CameraPhysicsHandler>();
        physics->SetPreset(&m_Preset);
        auto* look = view->AddComponent<Varkon::PlayerCamera>();
        look->SetRig(view->GetTransform(), body->GetTransform(), camera, physics);
        player->SetCamera(look);

        engine::GameObject* rig = engine::GameObject::Create("Equipment");
        rig->GetTransform()->SetParent(eye->GetTransform(), false);
        engine::GameObject* rifle = engine::GameObject::Create("Rifle");
        rifle->GetTransform()->SetParent(rig->GetTransform(), false);
        gun = rifle->AddComponent<Gun>();
        gun->SetCorrespondingItem("Assault Rifle");
        gun->SetEquipmentInfo(m_Info.get());
        host = rig->AddComponent<Varkon::Equipment::EquipmentHandler>();
        host->SetItemUseTransform(eye->GetTransform());
        body->SetActive(true);
        m_Item = Varkon::Items::Item::Create("Assault Rifle", 1);
    }

    // The magazine filled again by hand: a reload's time would only stretch the run.
    void Refill() {
        m_Item->GetProperty("Ammo")->SetInteger(30);
        gun->UpdateAmmoInfo();
    }

    std::unique_ptr<GunInfo> m_Info;
    Varkon::CameraPhysicsPreset m_Preset;
    std::shared_ptr<Varkon::Items::Item> m_Item;
    engine::Transform* m_View = nullptr;
    float m_SweepPhase = 0.0f;
};

Range* g_Range = nullptr;
long g_AllocationsPerFrame = -1;
double g_SteadyFrames = 0;
double g_ShotsPerFrame = 0;

void RayCastAlone(benchmark::State& state) {
    int hits = 0;
    for (auto _ : state) hits += g_Range->CastOnly();
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}

void FrameTriggerReleased(benchmark::State& state) {
    for (auto _ : state) g_Range->Frame(false);
    state.SetItemsProcessed(state.iterations());
}

// Only the shot is timed; its frame runs outside the clock.
void Shot(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g_Range->ShootOnce();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        g_Range->Frame(false);
    }
    state.SetItemsProcessed(state.iterations());
}

void FrameTriggerHeld(benchmark::State& state) {
    // Past the first 5 s every pool is taking effects back as fast as they go out; by 30 s each
    // pooled effect has been out once, and every list has grown to what a held trigger needs.
    static bool warmedUp = false;
    for (int i = 0; !warmedUp && i < 1800; ++i) g_Range->Frame(true);
    warmedUp = true;
    const int shotsBefore = g_Range->shots;
    const long before = testsupport::Allocations();
    for (auto _ : state) g_Range->Frame(true);
    g_AllocationsPerFrame = testsupport::Allocations() - before;
    g_SteadyFrames = static_cast<double>(state.iterations());
    g_ShotsPerFrame = static_cast<double>(g_Range->shots - shotsBefore) / g_SteadyFrames;
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(RayCastAlone);
BENCHMARK(FrameTriggerReleased);
// Each iteration also steps a whole frame, off the clock: a fixed count keeps the run short.
BENCHMARK(Shot)->UseManualTime()->Iterations(3000);
BENCHMARK(FrameTriggerHeld);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Range range;
    g_Range = &range;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cast = reporter.rate["RayCastAlone"];
    const double quiet = reporter.rate["FrameTriggerReleased"];
    const double shot = reporter.rate["Shot"];
    const double held = reporter.rate["FrameTriggerHeld"];
    std::printf("\n%d props; a held trigger at 450 rounds per minute\n", PropColumns * PropRows);
    if (cast > 0 && shot > 0) {
        const double castUs = 1e6 / cast;
        const double shotUs = 1e6 / shot;
        std::printf("  ray cast alone: %.3f us\n", castUs);
        std::printf("  one shot (rays, hitscan, damage, effects request, its sounds and kick): %.3f us, %.1fx the ray"
                    " cast\n", shotUs, shotUs / castUs);
    }
    if (quiet > 0 && held > 0) {
        std::printf("  frame with the trigger held: %.1f us (%.3f shots per frame), released: %.1f us\n", 1e6 / held,
                    g_ShotsPerFrame, 1e6 / quiet);
    }
    int hitProps = 0;
    for (const Prop* prop : range.props) hitProps += prop->taken > 0.0f;
    std::printf("  props damaged over the run: %d of %zu\n", hitProps, range.props.size());
    if (g_AllocationsPerFrame >= 0 && g_SteadyFrames > 0) {
        std::printf("  allocations per frame in steady state: %.2f (%ld over %.0f frames)\n",
                    static_cast<double>(g_AllocationsPerFrame) / g_SteadyFrames, g_AllocationsPerFrame, g_SteadyFrames);
    }
    benchmark::Shutdown();
    return 0;
}
