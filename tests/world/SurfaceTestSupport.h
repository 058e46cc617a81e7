#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/PanelMesh.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "framework/pools/PoolingManager.h"
#include "world/EffectAudio.h"
#include "world/SurfaceInfo.h"
#include "world/SurfaceManager.h"
#include "world/WorldTypes.h"

namespace surfacetest {

using Varkon::Surfaces::SurfaceInfo;
using Varkon::Surfaces::SurfaceManager;

// Particles step as the render system steps them, without a renderer.
class ParticleStep final : public engine::EngineSystem {
public:
    void Animate() override {
        engine::ParticleSystem::SimulateAll(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    }
};

inline std::unique_ptr<engine::Material> TexturedMaterial(const std::string& name, const std::string& texture) {
    auto material = std::make_unique<engine::Material>(name);
    if (!texture.empty()) material->SetTexture("_MainTex", texture);
    return material;
}

// A headless world with sound on the null backend, particles stepped, and a resource source
// offering the surfaces the test made under "Surfaces/" (the manager's default folder): Concrete (the default), Metal, Wood and
// Earth, each identified by "tex/<name>.png", each with a bullet-hit visual of one particle
// system and one clip.
class SurfaceWorld {
public:
    SurfaceWorld() {
        world.emplace();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        Varkon::RegisterFrameworkTypes();
        Varkon::RegisterWorldTypes();
        engine::AudioConfig audio;
        audio.backend = engine::AudioBackendKind::Null;
        engine::AudioSystem::Install(audio);
        engine::Runtime::AddSystem(&step);
        Varkon::Surfaces::EffectAudio::ResetRegistry();

        clip = std::make_unique<engine::AudioClip>("Tick", 1, 22050, std::vector<int16_t>(2205, 1000));
        // The visual's template lives under an inactive holder, as prefabs do.
        holder = world->CreateObject("Templates");
        holder->SetActive(false);
        visual = world->CreateObject("Sparks", holder);
        auto* sparks = visual->AddComponent<engine::ParticleSystem>();
        sparks->SetPlayOnAwake(false);
        sparks->SetLooping(false);
        sparks->SetDuration(0.2f);
        sparks->SetRateOverTime(0.0f);
        sparks->SetBursts({{0.0f, 8}});
        sparks->SetStartLifetime(0.3f, 0.3f);
        for (const char* name : {"Concrete", "Metal", "Wood", "Earth"}) AddSurface(name);
        sourceId = engine::Resources::AddSource([this](std::string_view folder, std::vector<engine::Asset*>& out) {
            if (folder != "Surfaces/") return;
            for (auto& s : surfaces) out.push_back(s.get());
        });
    }
    ~SurfaceWorld() {
        engine::Resources::RemoveSource(sourceId);
        engine::Runtime::RemoveSystem(&step);
        Varkon::Surfaces::EffectAudio::ResetRegistry();
        world.reset();
        engine::AudioSystem::Uninstall();
    }

    SurfaceInfo* AddSurface(const std::string& name) {
        auto surface = std::make_unique<SurfaceInfo>(name);
        surface->RegisteredTextures = {"tex/" + name + ".png"};
        surface->BulletHitEffect.VisualEffect = visual;
        surface->BulletHitEffect.AudioEffect.m_Clips.Add(engine::Ref<engine::AudioClip>(clip.get()));
        surface->SoftFootstepEffect.AudioEffect.m_Clips.Add(engine::Ref<engine::AudioClip>(clip.get()));
        surface->CacheTextures();
        surfaces.push_back(std::move(surface));
        return surfaces.back().get();
    }
    SurfaceInfo* Asset(const std::string& name) const {
        for (auto& s : surfaces) {
            if (s->GetName() == name) return s.get();
        }
        return nullptr;
    }

    // The manager on an object with its own pool manager, default surface Concrete.
    SurfaceManager* CreateManager(bool withPools = true) {
        engine::GameObject* go = engine::GameObject::Create("Surface Manager");
        go->SetActive(false);
        if (withPools) go->AddComponent<Varkon::Pooling::PoolingManager>();
        auto* manager = go->AddComponent<SurfaceManager>();
        manager->m_DefaultSurface = Asset("Concrete");
        go->SetActive(true);
        return manager;
    }

    // A static object with a renderer of `materials`, a collider of the given kind and `mesh`.
    engine::GameObject* CreateTarget(const char* name, engine::Mesh* mesh, std::vector<engine::Material*> materials,
                                     bool convex = false, engine::Vec3 position = {}) {
        engine::GameObject* go = world->CreateObject(name);
        go->GetTransform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        std::vector<engine::Ref<engine::Material>> list(materials.begin(), materials.end());
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(list));
        auto* collider = go->AddComponent<engine::MeshCollider>();
        collider->SetConvex(convex);
        collider->SetSharedMesh(mesh);
        return go;
    }

    // The hit of a ray from 5 m in front (-Z) of `at`, straight along +Z.
    static engine::RaycastHit Shoot(engine::Vec3 at) {
        engine::RaycastHit hit;
        engine::Physics::Raycast(at - engine::Vec3{0, 0, 5}, {0, 0, 1}, hit, 20.0f);
        return hit;
    }

    std::optional<engine::testing::World> world;
    ParticleStep step;
    std::unique_ptr<engine::AudioClip> clip;
    engine::GameObject* holder = nullptr;
    engine::GameObject* visual = nullptr;
    std::vector<std::unique_ptr<SurfaceInfo>> surfaces;
    int sourceId = 0;
};

inline std::unique_ptr<engine::Mesh> ThreePanels() { return engine::testing::ThreePanelMesh(); }

}  // namespace surfacetest
