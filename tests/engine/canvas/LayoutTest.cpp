/*
 * Checks how interface rectangles are placed, in three layers: the arithmetic that turns anchors
 * and pivot into a rectangle, the scale that fits a canvas to the screen, and a group that stacks
 * its children. The pure functions are fed tables of cases. The other tests build a small canvas
 * whose units start at the lower-left corner with y running up. No test here runs a frame, so
 * those that read corners, hits or the scale factor first call Canvas::LayoutAll, and call it
 * again after changing the tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Transform.h"
#include "tests/engine/canvas/CanvasTestSupport.h"

namespace engine {
namespace {

TEST(RectLayout, RectanglesFollowAnchorsPivotAndSizeDelta) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // in the parent's frame (parent 0,0 .. 200,100)
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
    // anchors. For "stretched with margins" the span is 200 by 100, so -20, -10 leaves 180 by 90;
    // centred on 100,50 its lower-left corner is 10,5.
    const Case cases[] = {
        {"point anchor at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {80, 40, 40, 20}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 30}, {160, 60, 30, 30}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 180, 90}},
        {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 70, 200, 30}},
        {"stretched, pivot off-centre, moved", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {5, 5, 190, 90}},
    };
    const Rect parent(0, 0, 200, 100);
    for (const Case& c : cases) {
        Vec2 pivotAt;
        const Rect local = RectTransform::ComputeRect(parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.pivot,
                                                      c.anchoredPosition, &pivotAt);
        // ComputeRect returns a rectangle relative to the pivot and reports the pivot's place
        // through pivotAt. In the first case -20,-10 plus 100,50 gives 80,40.
        const Rect inParent(local.x + pivotAt.x, local.y + pivotAt.y, local.width, local.height);
        EXPECT_FLOAT_EQ(inParent.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(inParent.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(inParent.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(inParent.height, c.expected.height) << c.name;
    }
}

TEST(RectLayout, OffsetsKeepTheOtherCorner) {
    canvastest::CanvasWorld w(400, 300);
    auto* rect = w.Element("Panel", nullptr, {10, 20}, {100, 50})->GetComponent<RectTransform>();
    // With a centred pivot, moving one corner has to change both the size and the anchored
    // position, or the opposite corner would drift.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({60, 45});  // corners 10,20 .. 110,70
    // The size grows from 100 by 50 to 110 by 70, so the pivot must move to 55,35 for the upper
    // corner to stay at 110,70.
    rect->SetOffsetMin({0, 0});
    EXPECT_EQ(rect->GetOffsetMax(), Vec2(110, 70));
    rect->SetOffsetMax({200, 100});
    EXPECT_EQ(rect->GetOffsetMin(), Vec2(0, 0));
    EXPECT_EQ(rect->GetSizeDelta(), Vec2(200, 100));
}

TEST(RectLayout, WorldCornersComeThroughTheTreeWithRotationAndScale) {
    canvastest::CanvasWorld w(400, 300);
    GameObject* panel = w.Element("Panel", nullptr, {100, 100}, {100, 100});
    GameObject* child = w.Element("Child", panel, {0, 0}, {10, 20});
    auto* rect = child->GetComponent<RectTransform>();
    panel->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    panel->GetTransform()->SetLocalScale({2, 2, 1});
    Canvas::LayoutAll();
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    // The panel's pivot (its lower-left corner) is at 100,100; turned a quarter counter-clockwise
    // and doubled, the child's local x runs up the screen and its y to the left.
    const Vec2 expected[4] = {{100, 100}, {60, 100}, {60, 120}, {100, 120}};
    // Corners run lower-left, upper-left, upper-right, lower-right in the child's own frame. Its
    // upper-left 0,20 doubles to 0,40, turns to -40,0 and lands on 60,100.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
    }
    // A direction keeps unit length despite the scale of 2.
    EXPECT_NEAR(rect->Up().x, -1.0f, 1e-5f);
    // Ignoring the rotation would swap both answers: the unturned box would span 100,100 to
    // 120,140.
    EXPECT_TRUE(rect->ContainsScreenPoint({80, 110}));
    EXPECT_FALSE(rect->ContainsScreenPoint({110, 110}));
}

TEST(RectLayout, SiblingOrderDecidesWhatDrawsOnTop) {
    canvastest::CanvasWorld w(400, 300);
    GameObject* a = w.Element("A", nullptr, {0, 0}, {100, 100});
    GameObject* b = w.Element("B", nullptr, {0, 0}, {100, 100});
    Canvas::LayoutAll();
    // Both elements cover the point, so only their order under the canvas decides the hit.
    EXPECT_EQ(EventSystem::Raycast({50, 50}), b);
    a->GetComponent<RectTransform>()->SetAsLastSibling();
    Canvas::LayoutAll();
    EXPECT_EQ(EventSystem::Raycast({50, 50}), a);
    a->GetComponent<RectTransform>()->SetAsFirstSibling();
    Canvas::LayoutAll();
    EXPECT_EQ(EventSystem::Raycast({50, 50}), b);
    EXPECT_EQ(a->GetComponent<RectTransform>()->GetSiblingIndex(), 0u);
}

TEST(CanvasScaler, MatchWidthOrHeightScalesInLogSpace) {
    struct Case {
        Vec2 screen;
        Vec2 reference;
        float match;
        float expected;
    };
    // A match of 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean. For
    // 1.6 and 1.2 that is about 1.386, where a plain average would give 1.4.
    const Case cases[] = {
        {{1080, 2400}, {1080, 1920}, 0.0f, 1.0f},
        {{1080, 2400}, {1080, 1920}, 1.0f, 1.25f},
        {{1080, 2400}, {1080, 1920}, 0.5f, std::sqrt(1.25f)},
        {{1280, 720}, {1920, 1080}, 0.0f, 1280.0f / 1920.0f},
        {{1280, 720}, {1920, 1080}, 1.0f, 720.0f / 1080.0f},
        {{1280, 720}, {800, 600}, 0.0f, 1.6f},
        {{1280, 720}, {800, 600}, 1.0f, 1.2f},
        {{1280, 720}, {800, 600}, 0.5f, std::sqrt(1.6f * 1.2f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::MatchScale(c.screen, c.reference, c.match), c.expected, 1e-5f)
            << c.screen.ToString() << " ref " << c.reference.ToString() << " match " << c.match;
    }
}

TEST(CanvasScaler, CanvasUnitsCoverTheScreen) {
    canvastest::CanvasWorld w(1080, 2400);
    auto* scaler = w.root->AddComponent<CanvasScaler>();
    scaler->m_ReferenceResolution = {1080, 1920};
    scaler->m_MatchWidthOrHeight = 1.0f;
    // Stretched over the whole canvas, the panel reads the full screen in pixels.
    auto* panel = w.Element("Panel", nullptr, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    panel->SetAnchorMax({1, 1});
    Canvas::LayoutAll();
    EXPECT_FLOAT_EQ(w.canvas->GetScaleFactor(), 1.25f);
    // The height ratio 2400 / 1920 sets the scale, so the canvas is 864 by 1920 units.
    EXPECT_FLOAT_EQ(panel->GetRect().width, 1080.0f / 1.25f);
    Vec2 corners[4];
    panel->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 2400.0f, 1e-2f);
}

TEST(LayoutGroup, VerticalStacksChildrenWithSpacingPaddingAndPreferredHeight) {
    canvastest::CanvasWorld w(400, 300);
    GameObject* list = w.Element("List", nullptr, {0, 0}, {200, 300});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->m_Padding.m_Left = 10;
    group->m_Padding.m_Right = 10;
    group->m_Padding.m_Top = 5;
    group->m_Spacing = 4;
    GameObject* first = w.Element("First", list, {0, 0}, {50, 30});
    GameObject* hidden = w.Element("Hidden", list, {0, 0}, {50, 30});
    hidden->SetActive(false);
    GameObject* second = w.Element("Second", list, {0, 0}, {50, 30});
    second->AddComponent<LayoutElement>()->m_PreferredHeight = 60;
    Canvas::LayoutAll();
    Vec2 a[4], b[4];
    first->GetComponent<RectTransform>()->GetWorldCorners(a);
    second->GetComponent<RectTransform>()->GetWorldCorners(b);
    EXPECT_EQ(a[1], Vec2(10, 295));  // upper-left under the top padding
    EXPECT_EQ(a[3], Vec2(190, 265));  // stretched across inside the side padding
    // Down from the top at 300: 5 of padding, 30 of the first child and 4 of spacing reach 261.
    // Counting the hidden child would give 227.
    EXPECT_EQ(b[1], Vec2(10, 261));  // 4 below the first, the hidden one takes no room
    EXPECT_EQ(b[0], Vec2(10, 201));  // its preferred height
}

}  // namespace
}  // namespace engine
