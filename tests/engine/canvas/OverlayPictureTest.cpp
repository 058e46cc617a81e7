#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>
#include <cstdlib>
#include <vector>

#include "engine/content/Content.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/GLOverlay.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/canvas/CanvasTestSupport.h"

namespace engine {
namespace {

// The interface pass over a finished picture, on the offscreen GL backend; skipped without GL.
TEST(OverlayPicture, AHalfTransparentPanelBlendsOverTheClearedTarget) {
    canvastest::CanvasWorld w(64, 32);
    Content::Initialize(std::string(RANGE_FIXTURES_DIR) + "/render");
    RenderConfig config;
    config.backend = RenderBackendKind::Offscreen;
    config.width = 64;
    config.height = 32;
    config.shaderFolder = RANGE_SHADERS_DIR;
    if (!RenderSystem::Install(config)) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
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

// Two sprites drawn texel for texel from the interface atlas: the second (and a label) are packed
// after the page was first uploaded, so the second draw shows them only if the newly written rows
// reach the GPU, and the first sprite must survive that partial upload untouched.
TEST(OverlayPicture, SpritesPackedBetweenFramesReachTheScreenTexelForTexel) {
    canvastest::CanvasWorld w(512, 256);
    Content::Initialize(RANGE_CONTENT_DIR);
    RenderConfig config;
    config.backend = RenderBackendKind::Offscreen;
    config.width = 512;
    config.height = 256;
    config.shaderFolder = RANGE_SHADERS_DIR;
    if (!RenderSystem::Install(config)) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
    w.world.CreateObject("Camera")->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
    w.Element("Left", nullptr, {0, 0}, {256, 256})->GetComponent<Image>()->SetSprite("textures/TargetRings.png");
    w.world.Step();
    detail::GLOverlay overlay(RANGE_SHADERS_DIR, Content::Root());
    UiDrawList list;
    CanvasBatcher batcher;
    Canvas::BuildDrawList(list, batcher);
    overlay.Draw(list, 512, 256);

    w.Element("Right", nullptr, {256, 0}, {256, 256})->GetComponent<Image>()->SetSprite("textures/WoodPlanks.png");
    auto* label = w.Element("Label", nullptr, {0, 0}, {40, 40}, false)->AddComponent<Text>();
    label->SetText("<size=30>W</size>");
    label->SetColor(Color(0, 0, 0, 1));
    w.world.Step();
    Canvas::BuildDrawList(list, batcher);
    EXPECT_EQ(list.commands.size(), 1u);
    overlay.Draw(list, 512, 256);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(RenderSystem::Get()->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 512);

    struct Half {
        const char* file;
        int left;
    };
    for (const Half& half : {Half{"textures/TargetRings.png", 0}, Half{"textures/WoodPlanks.png", 256}}) {
        int fw = 0, fh = 0, channels = 0;
        stbi_uc* file = stbi_load((Content::Root() + "/" + half.file).c_str(), &fw, &fh, &channels, 4);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(fw, 256);
        int wrong = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (half.left == 0 && x < 40 && y >= 216) continue;  // under the label
                const uint8_t* got = &rgba[(static_cast<size_t>(y) * 512 + static_cast<size_t>(half.left + x)) * 4];
                const uint8_t* want = file + (static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4;
                for (int i = 0; i < 3; ++i) wrong += std::abs(got[i] - want[i]) > 2 ? 1 : 0;
            }
        }
        stbi_image_free(file);
        EXPECT_EQ(wrong, 0) << half.file;
    }
    // The label's black glyph darkens the rings in the lower-left corner.
    int file0w = 0, file0h = 0, file0c = 0;
    stbi_uc* rings = stbi_load((Content::Root() + "/textures/TargetRings.png").c_str(), &file0w, &file0h, &file0c, 4);
    ASSERT_NE(rings, nullptr);
    int darkened = 0;
    for (int y = 216; y < 256; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int got = rgba[(static_cast<size_t>(y) * 512 + static_cast<size_t>(x)) * 4];
            const int want = rings[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            darkened += want - got > 100 ? 1 : 0;
        }
    }
    stbi_image_free(rings);
    EXPECT_GT(darkened, 20);
}

}  // namespace
}  // namespace engine
