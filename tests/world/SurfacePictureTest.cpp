/*
 * Draws a metal plate on a black background, hits it with a ray and spawns the bullet-hit effect
 * of the surface found there. The proof is a comparison of two read-backs: no spark-coloured
 * pixels before the effect, more than 20 after it. Types are registered and content, audio and
 * rendering set up before the prefab loads, and the world steps before each read-back so that the
 * picture shows the new state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "world/SurfaceManager.h"
#include "world/WorldTypes.h"

// The shipped surfaces drawn by the offscreen backend (skipped when no GL context can be made).

namespace {

using Varkon::Surfaces::SurfaceEffects;
using Varkon::Surfaces::SurfaceManager;

// Pixels bright and warm enough to be sparks: the scene around them is unlit and black.
int SparkPixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    // Testing i + 3 keeps the loop off a trailing partial pixel; an empty buffer counts 0.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // RGBA (255, 200, 80, 255) counts; (200, 100, 50, 255) fails on green, and (200, 200, 255,
        // 255) fails because blue exceeds red.
        if (rgba[i] > 180 && rgba[i + 1] > 120 && rgba[i] >= rgba[i + 2]) ++count;
    }
    return count;
}

TEST(SurfacePicture, AMetalBulletHitThrowsSparksIntoThePicture) {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    Varkon::RegisterFrameworkTypes();
    Varkon::RegisterWorldTypes();
    // Declared outside the block so that the skip at the end is decided after the world is gone.
    bool ok = false;
    {
        engine::testing::World world;
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        engine::AudioConfig audio;
        audio.backend = engine::AudioBackendKind::Null;
        engine::AudioSystem::Install(audio);
        engine::RenderConfig config;
        config.backend = engine::RenderBackendKind::Offscreen;
        config.width = 320;
        config.height = 180;
        ok = engine::RenderSystem::Install(config);
        if (ok) {
            // With black ambient light and no light added here, the plate stays too dark to count
            // as sparks, which the zero expected of the first picture relies on.
            world.CreateObject("Environment")->AddComponent<engine::RenderSettings>()->m_AmbientColor =
                engine::Color::Black();
            engine::GameObject* eye = world.CreateObject("Camera");
            auto* camera = eye->AddComponent<engine::Camera>();
            camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
            camera->SetBackgroundColor(engine::Color::Black());
            engine::GameObject* plate = world.CreateObject("Metal Plate");
            plate->GetTransform()->SetPosition({0, 0, 3});
            plate->GetTransform()->SetLocalScale({3, 2, 0.1f});
            plate->AddComponent<engine::BoxCollider>();
            plate->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(engine::PrimitiveType::Cube));
            plate->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                engine::Content::LoadAsset<engine::Material>("materials/Metal.json"));
            engine::Instantiate(engine::Content::LoadPrefab("prefabs/SurfaceManager.json"));
            world.Step(2);

            std::vector<uint8_t> before, after;
            int width = 0, height = 0;
            ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(before, width, height));
            engine::RaycastHit hit;
            // The ray starts at z 0 and runs towards the plate centred at z 3, slightly off its
            // middle; a length of 10 leaves ample reach.
            ASSERT_TRUE(engine::Physics::Raycast({0.2f, -0.1f, 0}, {0, 0, 1}, hit, 10.0f));
            const auto* surface = SurfaceManager::GetSurfaceInfo(hit);
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->GetName(), "Metal");
            SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1.0f);
            world.Step(4);
            ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(after, width, height));
            // Saved before the counts are checked, so the picture is there to look at when one of
            // them fails.
            engine::RenderSystem::Get()->SaveScreenshot(::testing::TempDir() + "metal-sparks.png");
            EXPECT_EQ(SparkPixels(before), 0);
            EXPECT_GT(SparkPixels(after), 20) << "sparks in the picture";
        }
        world.Step();
    }
    if (!ok) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
}

}  // namespace
