#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/GLOverlay.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/canvas/CanvasTestSupport.h"

namespace engine {
namespace {

// The interface pass over a finished picture, on the offscreen GL backend; skipped without GL.
TEST(OverlayPicture, AHalfTransparentPanelBlendsOverTheClearedTarget) {
    Content::Initialize(std::string(RANGE_FIXTURES_DIR) + "/render");
    RenderConfig config;
    config.backend = RenderBackendKind::Offscreen;
    config.width = 64;
    config.height = 32;
    config.shaderFolder = RANGE_SHADERS_DIR;
    if (!RenderSystem::Install(config)) {
        Content::Shutdown();
        GTEST_SKIP() << "no offscreen OpenGL context on this machine";
    }
    {
        canvastest::CanvasWorld w(64, 32);
        auto* camera = w.world.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0, 0, 1, 1));
        // The right half: red at half alpha.
        w.Element("Panel", nullptr, {32, 0}, {32, 32})->GetComponent<Image>()->SetColor(Color(1, 0, 0, 0.5f));
        w.world.Step();

        UiDrawList list;
        CanvasBatcher batcher;
        Canvas::BuildDrawList(list, batcher);
        detail::GLOverlay overlay(RANGE_SHADERS_DIR, Content::Root());
        overlay.Draw(list, 64, 32);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(RenderSystem::Get()->ReadPixels(rgba, width, height));
        ASSERT_EQ(width, 64);
        auto pixel = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
        EXPECT_NEAR(pixel(48, 16)[0], 128, 3);  // half red over blue
        EXPECT_NEAR(pixel(48, 16)[2], 127, 3);
        EXPECT_EQ(pixel(8, 16)[0], 0);  // the left half keeps the clear colour
        EXPECT_EQ(pixel(8, 16)[2], 255);
    }
    RenderSystem::Uninstall();
    Content::Shutdown();
}

}  // namespace
}  // namespace engine
