#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>

#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Joystick.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UiAtlas.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "tests/engine/canvas/CanvasTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

constexpr const char* kIcon = "textures/TargetRings.png";

// Sprites are read from the game's content folder for the length of a test (in its world: make it after).
struct ContentRoot {
    ContentRoot() { Content::Initialize(RANGE_CONTENT_DIR); }
    ~ContentRoot() { Content::Shutdown(); }
};

// 300 elements: plain panels, icons sharing one texture, labels and a joystick, interleaved as a
// real screen would be.
void BuildBusyCanvas(canvastest::CanvasWorld& w) {
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>((i % 10) * 120), y = static_cast<float>((i / 10) * 70);
        GameObject* panel = w.Element("Panel", nullptr, {x, y}, {110, 60});
        panel->GetComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.8f));
        GameObject* icon = w.Element("Icon", panel, {4, 4}, {30, 30});
        icon->GetComponent<Image>()->SetSprite(kIcon);
        GameObject* label = w.Element("Label", panel, {40, 4}, {70, 50}, false);
        label->AddComponent<Text>()->SetText(i % 3 == 0 ? "<color=#F99921>AMMO</color> " + std::to_string(i) : "Score " + std::to_string(i));
    }
    GameObject* stick = w.Element("Stick", nullptr, {20, 20}, {200, 200});
    stick->AddComponent<Joystick>();
}

TEST(Batching, ThreeHundredElementsMakeAHandfulOfDraws) {
    canvastest::CanvasWorld w(1280, 720);
    ContentRoot content;
    BuildBusyCanvas(w);
    UiDrawList list;
    CanvasBatcher batcher;
    Canvas::BuildDrawList(list, batcher);
    // Panels, icons and glyphs alternate element by element, and all of them sit on the first
    // interface atlas page: the whole canvas is one command, in draw order.
    EXPECT_GT(list.vertices.size(), 300u * 4u);
    ASSERT_EQ(list.textureCount, 1u);
    EXPECT_EQ(list.textures[0].dynamicId, UiAtlas::Instance().GetPage(0).id);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());

    // Grouped by kind instead of interleaved, the same elements are still one command.
    canvastest::CanvasWorld grouped(1280, 720);
    GameObject* panels = grouped.Element("Panels", nullptr, {0, 0}, {1280, 720}, false);
    GameObject* icons = grouped.Element("Icons", nullptr, {0, 0}, {1280, 720}, false);
    GameObject* labels = grouped.Element("Labels", nullptr, {0, 0}, {1280, 720}, false);
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>((i % 10) * 120), y = static_cast<float>((i / 10) * 70);
        grouped.Element("Panel", panels, {x, y}, {110, 60});
        grouped.Element("Icon", icons, {x + 4, y + 4}, {30, 30})->GetComponent<Image>()->SetSprite(kIcon);
        grouped.Element("Label", labels, {x + 40, y + 4}, {70, 50}, false)->AddComponent<Text>()->SetText("Score " + std::to_string(i));
    }
    Canvas::BuildDrawList(list, batcher);
    EXPECT_EQ(list.commands.size(), 1u);
}

// A panel, an icon and a label in a row: one command whose quads read the white block, the
// sprite's packed texels and the glyphs' coverage from the same page.
TEST(Batching, ASpriteAndAGlyphShareOneCommandWithTheirOwnTexels) {
    canvastest::CanvasWorld w(400, 300);
    ContentRoot content;
    w.Element("Panel", nullptr, {0, 0}, {100, 100});
    w.Element("Icon", nullptr, {100, 0}, {64, 64})->GetComponent<Image>()->SetSprite(kIcon);
    w.Element("Label", nullptr, {200, 0}, {100, 50}, false)->AddComponent<Text>()->SetText("I");
    UiDrawList list;
    CanvasBatcher batcher;
    Canvas::BuildDrawList(list, batcher);
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.vertices.size(), 12u);

    const UiAtlas::Page& page = UiAtlas::Instance().GetPage(0);
    constexpr int kSize = UiAtlas::kPageSize;
    auto texel = [&](Vec2 uv, float dx = 0.5f, float dy = 0.5f) {
        const int x = static_cast<int>(uv.x * kSize + dx), y = static_cast<int>(uv.y * kSize + dy);
        return &page.pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
    };
    // The panel samples white.
    EXPECT_EQ(list.vertices[0].uv, list.vertices[2].uv);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(texel(list.vertices[0].uv)[i], 255);

    // The icon: lower-left and upper-right corners of the file, its top row highest on the page,
    // and every border texel a copy of the edge it touches.
    int width = 0, height = 0, channels = 0;
    stbi_uc* file = stbi_load((std::string(RANGE_CONTENT_DIR) + "/" + kIcon).c_str(), &width, &height, &channels, 4);
    ASSERT_NE(file, nullptr);
    const Vec2 lowerLeft = list.vertices[4].uv, upperRight = list.vertices[6].uv;
    EXPECT_NEAR((upperRight.x - lowerLeft.x) * kSize, width, 1e-3);
    EXPECT_NEAR((upperRight.y - lowerLeft.y) * kSize, height, 1e-3);
    auto filePixel = [&](int x, int yFromTop) { return file + (static_cast<size_t>(yFromTop) * width + x) * 4; };
    struct Probe {
        float dx, dy;   // texels from the sprite's lower-left corner (negative: the border)
        int fx, fy;     // the file pixel it must equal, top row 0
    };
    const int e = UiAtlas::kSpriteExtrude;
    const Probe probes[] = {
        {0.5f, 0.5f, 0, height - 1},                 // bottom-left pixel
        {width - 0.5f, height - 0.5f, width - 1, 0},  // top-right pixel
        {width / 2 + 0.5f, height / 3 + 0.5f, width / 2, height - 1 - height / 3},
        {-e + 0.5f, 0.5f, 0, height - 1},            // left border
        {width + e - 0.5f, height - 0.5f, width - 1, 0},  // right border
        {width / 2 + 0.5f, -e + 0.5f, width / 2, height - 1},  // bottom border
        {width / 2 + 0.5f, height + e - 0.5f, width / 2, 0},   // top border
        {-e + 0.5f, height + e - 0.5f, 0, 0},        // corner
    };
    for (const Probe& p : probes) {
        const uint8_t* got = texel(lowerLeft, p.dx, p.dy);
        const uint8_t* want = filePixel(p.fx, p.fy);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << p.dx << ", " << p.dy << " channel " << i;
    }
    stbi_image_free(file);

    // The glyph: white, with coverage somewhere inside its box and none just outside it, where
    // the texels stay white too (black there would darken every glyph's filtered edge).
    const Vec2 glyphLow = list.vertices[8].uv, glyphHigh = list.vertices[10].uv;
    const Vec2 middle = (glyphLow + glyphHigh) * 0.5f;
    EXPECT_EQ(texel(middle)[0], 255);
    EXPECT_GT(texel(middle)[3], 128);
    EXPECT_EQ(texel(glyphLow, -0.5f, 0.5f)[3], 0);
    EXPECT_EQ(texel(glyphLow, -0.5f, 0.5f)[0], 255);
    EXPECT_EQ(texel(glyphHigh, 0.5f, -0.5f)[3], 0);
}

// Bad sprites draw plain colour from the shared page with one error line each.
TEST(Batching, AnUnreadableSpriteDrawsPlainColourAndIsReportedOnce) {
    canvastest::CanvasWorld w(400, 300);
    ContentRoot content;
    for (const char* path : {"textures/NoSuchIcon.png", "../outside.png", "shaders/Ui.frag"}) {
        w.Element("Bad", nullptr, {0, 0}, {10, 10})->GetComponent<Image>()->SetSprite(path);
        w.Element("Bad again", nullptr, {20, 0}, {10, 10})->GetComponent<Image>()->SetSprite(path);
    }
    UiDrawList list;
    CanvasBatcher batcher;
    LogCapture capture;
    Canvas::BuildDrawList(list, batcher);
    Canvas::BuildDrawList(list, batcher);
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    ASSERT_EQ(list.commands.size(), 1u);
    const Vec2 white = UiAtlas::Instance().WhiteUv();
    for (const UiVertex& v : list.vertices) EXPECT_EQ(v.uv, white);
}

TEST(Batching, CanvasGroupAlphaMultipliesAndHiddenGraphicsDrawNothing) {
    canvastest::CanvasWorld w(400, 300);
    GameObject* panel = w.Element("Panel", nullptr, {0, 0}, {100, 100});
    panel->AddComponent<CanvasGroup>()->m_Alpha = 0.5f;
    GameObject* inner = w.Element("Inner", panel, {0, 0}, {50, 50});
    inner->AddComponent<CanvasGroup>()->m_Alpha = 0.5f;
    GameObject* off = w.Element("Off", nullptr, {0, 0}, {50, 50});
    off->GetComponent<Image>()->SetEnabled(false);
    UiDrawList list;
    CanvasBatcher batcher;
    Canvas::BuildDrawList(list, batcher);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color[3], 128);
    EXPECT_EQ(list.vertices[4].color[3], 64);
}

TEST(Batching, RendererColourCrossFadesOnRealTimeWhilePaused) {
    canvastest::CanvasWorld w(400, 300);
    auto* image = w.Element("Image", nullptr, {0, 0}, {100, 100})->GetComponent<Image>();
    Time::SetTimeScale(0.0f);
    image->CrossFadeColor(Color(0, 0, 0, 0), 0.5f, true, false);
    w.world.StepSeconds(0.25f);
    EXPECT_NEAR(image->GetRendererColor().r, 0.5f, 0.05f);
    EXPECT_EQ(image->GetRendererColor().a, 1.0f);  // alpha untouched without useAlpha
    image->CrossFadeColor(Color(1, 1, 1, 1), 0.5f, false, true);  // game time: stands still
    const Color held = image->GetRendererColor();
    w.world.StepSeconds(0.25f);
    EXPECT_EQ(image->GetRendererColor(), held);
    Time::SetTimeScale(1.0f);
    w.world.StepSeconds(0.6f);
    EXPECT_EQ(image->GetRendererColor(), Color::White());
    image->SetRendererColor(Color::Red());
    EXPECT_EQ(image->DrawColor(), Color::Red());
}

TEST(Batching, SteadyFramesAllocateNothing) {
    canvastest::CanvasWorld w(1280, 720);
    ContentRoot content;
    BuildBusyCanvas(w);
    UiDrawList list;
    CanvasBatcher batcher;
    // A finger on the stick keeps the event system and the joystick busy too.
    Input::Inject(InputEvent::TouchDown(0, {100, 100}));
    w.Frame();
    for (int i = 0; i < 3; ++i) {
        Input::Inject(InputEvent::TouchMove(0, {110.0f + i, 100}));
        w.Frame();
        Canvas::BuildDrawList(list, batcher);
    }
    size_t before = testsupport::Allocations();
    for (int i = 0; i < 10; ++i) {
        Input::Inject(InputEvent::TouchMove(0, {120.0f + static_cast<float>(i % 2) * 30.0f, 100}));
        w.Frame();
    }
    EXPECT_EQ(testsupport::Allocations() - before, 0u) << "frames";
    before = testsupport::Allocations();
    for (int i = 0; i < 10; ++i) Canvas::BuildDrawList(list, batcher);
    EXPECT_EQ(testsupport::Allocations() - before, 0u) << "draw list";
}

}  // namespace
}  // namespace engine
