#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Joystick.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "tests/engine/canvas/CanvasTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// 300 elements: plain panels, icons sharing one texture, labels and a joystick, interleaved as a
// real screen would be.
void BuildBusyCanvas(canvastest::CanvasWorld& w) {
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>((i % 10) * 120), y = static_cast<float>((i / 10) * 70);
        GameObject* panel = w.Element("Panel", nullptr, {x, y}, {110, 60});
        panel->GetComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.8f));
        GameObject* icon = w.Element("Icon", panel, {4, 4}, {30, 30});
        icon->GetComponent<Image>()->SetSprite("textures/Icon.png");
        GameObject* label = w.Element("Label", panel, {40, 4}, {70, 50}, false);
        label->AddComponent<Text>()->SetText(i % 3 == 0 ? "<color=#F99921>AMMO</color> " + std::to_string(i) : "Score " + std::to_string(i));
    }
    GameObject* stick = w.Element("Stick", nullptr, {20, 20}, {200, 200});
    stick->AddComponent<Joystick>();
}

TEST(Batching, ThreeHundredElementsMakeAHandfulOfDraws) {
    canvastest::CanvasWorld w(1280, 720);
    BuildBusyCanvas(w);
    UiDrawList list;
    CanvasBatcher batcher;
    Canvas::BuildDrawList(list, batcher);
    // Each panel alternates plain colour, the icon and glyphs, so order-preserving batching
    // cannot merge across panels; what it must do is merge everything within a run.
    EXPECT_GT(list.vertices.size(), 300u * 4u);
    EXPECT_LE(list.textureCount, 2u);  // the icon and one glyph page
    // Drawn on top of each other per panel: one run per texture change.
    EXPECT_LE(list.commands.size(), 301u);

    // Without interleaving (icons share a texture, texts share the atlas), a canvas of the same
    // size is a handful of commands.
    canvastest::CanvasWorld grouped(1280, 720);
    GameObject* panels = grouped.Element("Panels", nullptr, {0, 0}, {1280, 720}, false);
    GameObject* icons = grouped.Element("Icons", nullptr, {0, 0}, {1280, 720}, false);
    GameObject* labels = grouped.Element("Labels", nullptr, {0, 0}, {1280, 720}, false);
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>((i % 10) * 120), y = static_cast<float>((i / 10) * 70);
        grouped.Element("Panel", panels, {x, y}, {110, 60});
        grouped.Element("Icon", icons, {x + 4, y + 4}, {30, 30})->GetComponent<Image>()->SetSprite("textures/Icon.png");
        grouped.Element("Label", labels, {x + 40, y + 4}, {70, 50}, false)->AddComponent<Text>()->SetText("Score " + std::to_string(i));
    }
    Canvas::BuildDrawList(list, batcher);
    EXPECT_EQ(list.commands.size(), 3u);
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
