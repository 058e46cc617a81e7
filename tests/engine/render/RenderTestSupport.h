/*
 * Gives render tests a small world to draw in. Building a RenderWorld starts the content store and
 * the renderer around a test world; the test then adds cameras, lights and shapes, captures a
 * frame and compares colours read from the stored pixels. Tests that need only statistics or
 * meshes can use Step() without reading a picture. Content and renderer are reached through static
 * calls, so the constructor and destructor bracket their use.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/World.h"

namespace rendertest {

inline std::string FixtureRoot() { return std::string(RANGE_FIXTURES_DIR) + "/render"; }

// A headless world with the content store on the render fixtures and a renderer installed. With
// a GL backend that cannot start, Ok() is false and the test should skip.
class RenderWorld {
public:
    // m_World is already built when this body runs, because its member initializer constructs it
    // in place. Content starts before the renderer, and a test may call Content::Initialize again
    // afterwards to use its own folder.
    explicit RenderWorld(engine::RenderBackendKind backend, int width = 160, int height = 90,
                         std::string shaderFolder = RANGE_SHADERS_DIR) {
        engine::Content::Initialize(FixtureRoot());
        engine::RenderConfig config;
        config.backend = backend;
        config.width = width;
        config.height = height;
        config.shaderFolder = std::move(shaderFolder);
        m_Ok = engine::RenderSystem::Install(config);
    }
    // Tears down in reverse order of setup: the world's objects go first, while the renderer and
    // the content they refer to are still there.
    ~RenderWorld() {
        m_World.reset();
        engine::RenderSystem::Uninstall();
        engine::Content::Shutdown();
    }
    // A copy would run the same static shutdown calls a second time.
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    bool Ok() const { return m_Ok; }
    engine::testing::World& World() { return *m_World; }
    engine::RenderSystem& Render() { return *engine::RenderSystem::Get(); }
    void Step(int frames = 1) { m_World->Step(frames); }

    // Renders one frame and reads it back.
    void Capture() {
        m_World->Step();
        // A failed ASSERT returns only from Capture(), so the calling test carries on with its
        // next line.
        ASSERT_TRUE(Render().ReadPixels(m_Pixels, m_Width, m_Height));
    }
    engine::Color Pixel(int x, int yFromTop) const {
        // Rows are stored top first, four bytes a pixel: at width 160, Pixel(80, 45) starts at
        // byte (45 * 160 + 80) * 4 = 29120. Call Capture() first and stay inside the picture, as
        // nothing is checked here.
        const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4;
        return {m_Pixels[i] / 255.0f, m_Pixels[i + 1] / 255.0f, m_Pixels[i + 2] / 255.0f, m_Pixels[i + 3] / 255.0f};
    }
    // The mean colour of a block of pixels.
    engine::Color Mean(int x0, int y0, int x1, int y1) const {
        engine::Color sum;
        int n = 0;
        // x1 and y1 are exclusive: Mean(92, 43, 96, 47) averages 4 x 4 = 16 pixels.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++n) sum = sum + Pixel(x, y);
        }
        // An empty block skips the division by zero and returns the untouched sum.
        return n ? sum * (1.0f / static_cast<float>(n)) : sum;
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    engine::Camera* AddCamera(engine::Vec3 position, engine::Vec3 euler = {}, const char* name = "Camera") {
        engine::GameObject* go = m_World->CreateObject(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<engine::Camera>();
    }
    engine::Light* AddLight(engine::LightType type, engine::Vec3 position, engine::Vec3 euler, engine::Color color,
                            float intensity = 1.0f) {
        engine::GameObject* go = m_World->CreateObject("Light");
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        auto* light = go->AddComponent<engine::Light>();
        light->SetType(type);
        light->SetColor(color);
        light->SetIntensity(intensity);
        return light;
    }
    engine::GameObject* AddShape(engine::PrimitiveType type, engine::Material* material, engine::Vec3 position,
                                 engine::Vec3 scale = engine::Vec3::One(), engine::Vec3 euler = {}) {
        engine::GameObject* go = m_World->CreateObject("Shape");
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalScale(scale);
        go->GetTransform()->SetEulerAngles(euler);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(type));
        // The renderer gets a plain pointer, so the caller's material must outlive its use; tests
        // declare materials before the RenderWorld, which is then destroyed first.
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }

private:
    bool m_Ok = false;
    // Optional so that the destructor can end the world before the renderer and content shut down.
    std::optional<engine::testing::World> m_World{std::in_place};
    std::vector<uint8_t> m_Pixels;
    // Size of the last picture read back, zero until the first Capture(), whatever size the
    // constructor was given.
    int m_Width = 0;
    int m_Height = 0;
};

// A material owned by the test.
inline std::unique_ptr<engine::Material> MakeMaterial(const char* shader, engine::Color color) {
    auto material = std::make_unique<engine::Material>("Test");
    material->SetShader(shader);
    material->SetColor(color);
    return material;
}

}  // namespace rendertest
