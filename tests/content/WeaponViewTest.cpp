#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/ContentTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/World.h"

// The first-person views as the equipment drives them: the weapon camera's picture of each weapon
// in the hands, with the parts the equipment looks up by name and the animator parameters it sets.

namespace {

const std::string GameContent = std::string(RANGE_FIXTURES_DIR) + "/../../content";

struct ViewCase {
    const char* name;
    const char* movingPart;  // what the reload moves out of place
    float reload;            // seconds of the reload (of one shell for the shotgun)
    float emptyReload;       // 0: loads shell by shell instead
};

const ViewCase kViews[] = {
    {"Pistol", "Weapon/Magazine", 1.8f, 2.2f},
    {"AssaultRifle", "Weapon/Magazine", 2.5f, 3.0f},
    {"Shotgun", "Weapon/Shell", 0.6f, 0.0f},
};

std::string CaseName(const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; }
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

class WeaponView : public ::testing::TestWithParam<ViewCase> {
protected:
    void Open(engine::RenderBackendKind backend, int width = 320, int height = 180) {
        RegisterContentTypes();
        engine::Content::Initialize(GameContent);
        const auto* settings = engine::Content::LoadAsset<engine::ProjectSettings>(engine::ProjectSettings::Path);
        ASSERT_NE(settings, nullptr);
        settings->ApplyTimeAndLayers();
        engine::RenderConfig config;
        config.backend = backend;
        config.width = width;
        config.height = height;
        config.shaderFolder = GameContent + "/shaders";
        m_Rendering = engine::RenderSystem::Install(config);
        if (!m_Rendering) return;
        // The player's weapon camera: it draws the first-person layer over a plain background.
        engine::GameObject* eye = world.CreateObject("Weapon Camera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        camera->SetNearClipPlane(0.01f);
        camera->SetFarClipPlane(10.0f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kBackground);
        layer = engine::LayerNames::Layer("FirstPerson");
        camera->SetCullingMask(engine::LayerMask::FromLayers({layer}));
        const std::string path = std::string("prefabs/equipment/") + GetParam().name + "View.json";
        view = engine::Instantiate(engine::Content::LoadPrefab(path), eye->GetTransform());
        ASSERT_NE(view, nullptr);
        animator = view->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
    }
    void TearDown() override {
        for (const engine::LogEntry& e : log.Entries()) {
            EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
        }
        if (m_Rendering) engine::RenderSystem::Uninstall();
        engine::Content::Shutdown();
    }

    std::string State() const { return std::string(animator->GetCurrentStateName(0)); }
    // Steps until the animator is in `state`; the seconds it took, or -1 after `limit` seconds.
    float StepUntil(const char* state, float limit) {
        for (int frame = 0; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            if (State() == state) return static_cast<float>(frame) / 60.0f;
            world.Step();
        }
        return -1.0f;
    }
    engine::Vec3 Muzzle() const { return view->GetTransform()->Find("Weapon/Muzzle")->GetPosition(); }

    static constexpr engine::Color kBackground{0.5f, 0.0f, 0.5f, 1.0f};
    engine::LogCapture log;
    engine::testing::World world{1.0f / 60.0f};
    engine::Camera* camera = nullptr;
    engine::GameObject* view = nullptr;
    engine::Animator* animator = nullptr;
    int layer = -1;

private:
    bool m_Rendering = false;
};

void Visit(engine::Transform* t, const std::function<void(engine::Transform*)>& f) {
    f(t);
    for (engine::Transform* child : t->GetChildren()) Visit(child, f);
}

}  // namespace

TEST_P(WeaponView, HoldsTheNamedPartsOnTheWeaponCameraLayer) {
    ASSERT_NO_FATAL_FAILURE(Open(engine::RenderBackendKind::Null));
    std::vector<std::string> names;
    Visit(view->GetTransform(), [&](engine::Transform* t) {
        EXPECT_EQ(t->GetGameObject()->GetLayer(), layer) << t->GetGameObject()->GetName();
        names.push_back(t->GetGameObject()->GetName());
    });
    for (const char* part : {"Muzzle", "Light", "CasingEjection", "MagazineEjection", "Pivot"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), part), 1) << part;
    }

    // The muzzle is at the barrel's end and looks along it: nothing of the weapon reaches further
    // forward, and its forward is the weapon's.
    engine::Transform* weapon = view->GetTransform()->Find("Weapon");
    const engine::Transform* muzzle = weapon->Find("Muzzle");
    float front = -1.0f;
    for (engine::Transform* part : weapon->GetChildren()) {
        const auto* filter = part->GetGameObject()->GetComponent<engine::MeshFilter>();
        if (!filter || part->GetGameObject()->GetName().find("Arm") != std::string::npos) continue;
        const engine::Bounds b = filter->GetSharedMesh()->GetBounds();
        front = std::max(front, part->GetLocalPosition().z + b.center.z + b.extents.z);
    }
    EXPECT_NEAR(muzzle->GetLocalPosition().z, front, 0.01f);
    EXPECT_TRUE(engine::Quat::ApproxEqual(muzzle->GetLocalRotation(), engine::Quat::Identity()));
}

TEST_P(WeaponView, PlaysTheStatesTheEquipmentTriggers) {
    const ViewCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(engine::RenderBackendKind::Null));
    animator->SetTrigger("Equip");
    animator->SetFloat("Equip Speed", 1.0f);
    EXPECT_NEAR(StepUntil("Idle", 1.0f), 0.6f, 0.05f) << "equipping lasts 0.6 s";
    world.StepSeconds(0.3f);
    const engine::Vec3 hip = Muzzle();
    EXPECT_GT(hip.x, 0.05f) << "held to the right";
    EXPECT_LT(hip.y, -0.03f) << "and low";

    animator->SetInteger("Idle Index", 0);
    ASSERT_GE(StepUntil("Aim Idle", 0.1f), 0.0f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(Muzzle().x, 0.0f, 0.003f) << "aimed, the bore is under the view's axis";
    EXPECT_LT(Muzzle().y, 0.0f);
    EXPECT_GT(Muzzle().y, -0.08f) << "below the sights, not beside them";

    // Fire Index: 0 hip, 1 aimed, 2 and 3 their alternatives, 4 a dry fire; each returns to its idle.
    struct Shot {
        int idleIndex;
        float fireIndex;
        const char* state;
        const char* after;
    };
    const Shot shots[] = {{0, 1, "Aim Fire", "Aim Idle"}, {0, 3, "Aim Fire 2", "Aim Idle"},
                          {0, 4, "Aim Dry Fire", "Aim Idle"}, {1, 0, "Fire", "Idle"},
                          {1, 2, "Fire 2", "Idle"},          {1, 4, "Dry Fire", "Idle"}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.state);
        animator->SetInteger("Idle Index", shot.idleIndex);
        ASSERT_GE(StepUntil(shot.after, 0.5f), 0.0f);
        animator->SetFloat("Fire Index", shot.fireIndex);
        animator->SetFloat("Fire Speed", 1.0f);
        animator->SetTrigger("Fire");
        world.Step();
        EXPECT_EQ(State(), shot.state);
        EXPECT_GE(StepUntil(shot.after, 1.5f), 0.0f);
    }

    // The reloads last what the equipment waits for, and move the magazine or the shell.
    engine::Transform* part = view->GetTransform()->Find(c.movingPart);
    ASSERT_NE(part, nullptr);
    const engine::Vec3 rest = part->GetLocalPosition();
    float moved = 0.0f;
    // Steps while the animator stays in `state` (at most `limit` seconds); the seconds it stayed.
    auto stay = [&](const char* state, float limit) {
        float seconds = 0.0f;
        while (State() == state && seconds < limit) {
            world.Step();
            seconds += 1.0f / 60.0f;
            moved = std::max(moved, (part->GetLocalPosition() - rest).Magnitude());
        }
        return seconds;
    };
    animator->SetFloat("Reload Speed", 1.0f);
    if (c.emptyReload > 0.0f) {
        animator->SetFloat("Empty Reload Speed", 1.0f);
        for (const auto& [trigger, seconds] : {std::pair{"Reload", c.reload}, std::pair{"Empty Reload", c.emptyReload}}) {
            animator->SetTrigger(trigger);
            world.Step();
            ASSERT_EQ(State(), trigger);
            EXPECT_NEAR(stay(trigger, 5.0f) + 1.0f / 60.0f, seconds, 0.05f) << trigger;
            EXPECT_EQ(State(), "Idle");
        }
    } else {
        animator->SetTrigger("Start Reload");
        world.Step();
        EXPECT_NEAR(stay("Start Reload", 0.7f), 0.7f, 0.02f) << "it waits for the first shell";
        for (int shell = 0; shell < 3; ++shell) {
            animator->SetTrigger("Reload");
            world.Step();
            EXPECT_NEAR(stay("Reload", c.reload), c.reload, 0.02f) << "one shell, then its end held for the next";
        }
        animator->SetTrigger("End Reload");
        EXPECT_NEAR(StepUntil("Idle", 1.0f), 0.4f, 0.05f);
        // Cut short with nothing to end it, the reload ends by itself.
        animator->SetTrigger("Start Reload");
        world.Step();
        EXPECT_GE(StepUntil("Idle", 3.0f), 1.0f);
    }
    EXPECT_GT(moved, 0.05f);

    animator->SetTrigger("Unequip");
    world.StepSeconds(1.0f);
    EXPECT_EQ(State(), "Unequip") << "put away, it stays down";
    EXPECT_LT(Muzzle().y, hip.y - 0.1f);
}

// Drawn by the weapon camera alone, the weapon fills the lower right of the picture at the hip and
// the middle of its lower half when aimed, lit by the view's own lights.
TEST_P(WeaponView, TheWeaponCameraShowsItLitLowerRightAndCentredWhenAimed) {
    ASSERT_NO_FATAL_FAILURE(Open(engine::RenderBackendKind::Offscreen));
    if (!camera) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    struct Coverage {
        float share = 0.0f;  // of the block's pixels that are not background
        float lit = 0.0f;    // of those, the share brighter than a weapon in shade
    };
    // Lit by ambient light alone, hardly a pixel of the weapon is brighter than this.
    constexpr float kShade = 0.3f;
    auto cover = [&](float x0, float y0, float x1, float y1) {
        Coverage c;
        int n = 0, hit = 0, bright = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y) {
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const bool background = std::abs(p[0] - 127) < 4 && p[1] < 4 && std::abs(p[2] - 127) < 4;
                if (background) continue;
                ++hit;
                bright += (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f > kShade;
            }
        }
        c.share = n ? static_cast<float>(hit) / static_cast<float>(n) : 0.0f;
        c.lit = hit ? static_cast<float>(bright) / static_cast<float>(hit) : 0.0f;
        return c;
    };
    world.StepSeconds(1.0f);
    ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(rgba, w, h));
    const Coverage lowerRight = cover(0.55f, 0.6f, 1.0f, 1.0f);
    EXPECT_GT(lowerRight.share, 0.2f);
    EXPECT_GT(lowerRight.lit, 0.15f) << "lit, not a black shape";
    EXPECT_EQ(cover(0.0f, 0.0f, 0.5f, 0.45f).share, 0.0f) << "nothing in the upper left";

    animator->SetInteger("Idle Index", 0);
    world.StepSeconds(0.6f);
    ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(rgba, w, h));
    EXPECT_GT(cover(0.47f, 0.55f, 0.53f, 0.75f).share, 0.5f) << "the weapon under the aim point";
    EXPECT_EQ(cover(0.0f, 0.0f, 0.3f, 0.4f).share, 0.0f);
    EXPECT_LT(cover(0.7f, 0.0f, 1.0f, 0.4f).share, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Views, WeaponView, ::testing::ValuesIn(kViews), CaseName);
