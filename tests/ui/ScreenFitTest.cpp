/*
 * Checks how interface elements adapt to the screen and how they are created under a parent. The
 * scaler tests set a screen size and read the match value chosen for it; the safe area tests
 * compare anchors with fractions of the screen. The screen is global, so the tests that change it
 * hold a guard that resets it. The last test needs no screen and checks the parent, scale, size
 * and raycast flag of new images and texts.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "ui/CanvasScalerSetting.h"
#include "ui/GUIUtils.h"
#include "ui/SafeArea.h"

using engine::Rect;
using engine::Vec2;
using Varkon::UserInterface::CanvasScalerSetting;
using Varkon::UserInterface::GUIUtils;
using Varkon::UserInterface::SafeArea;

namespace {

// Resets the screen on leaving the scope, also when a failed assertion returns early. The tests
// declare it before their world, so the world is destroyed first.
struct ScreenGuard {
    ~ScreenGuard() { engine::Screen::Reset(); }
};

TEST(CanvasScalerSetting, MatchesWidthOnlyOnScreensAtLeastTwiceAsTallAsWide) {
    // The expected match follows height / width in whole numbers: 2400 / 1080 and 2160 / 1080 give
    // 2, so 0; 1920 / 1080 gives 1 and 1080 / 2400 gives 0, so 1.
    struct Case {
        int width, height;
        float match;
    } const cases[] = {
        {1080, 2400, 0.0f},  // a tall phone held upright
        {1080, 2160, 0.0f},  // exactly twice as tall
        {1080, 1920, 1.0f},  // 16:9 upright: the integer quotient is 1
        {2400, 1080, 1.0f},  // landscape
        {1000, 1000, 1.0f},
    };
    ScreenGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::testing::World world;
        engine::Screen::SetSize(c.width, c.height);
        engine::GameObject* go = world.CreateObject("Canvas");
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        // A start value that no case expects, so a setting that writes nothing fails the test.
        scaler->m_MatchWidthOrHeight = 0.5f;
        go->AddComponent<CanvasScalerSetting>();
        // Read without stepping the world: adding the setting is enough to apply it.
        EXPECT_EQ(scaler->m_MatchWidthOrHeight, c.match);
    }
}

TEST(CanvasScalerSetting, LeavesTheMatchOnAnEmptyScreenAndReportsAMissingScaler) {
    ScreenGuard guard;
    engine::testing::World world;
    // With a width of 0 there is no ratio to divide, so the match must keep its 0.5. The explicit
    // update after a real size then gives 0.
    engine::Screen::SetSize(0, 0);
    engine::GameObject* go = world.CreateObject("Canvas");
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->m_MatchWidthOrHeight = 0.5f;
    auto* setting = go->AddComponent<CanvasScalerSetting>();
    EXPECT_EQ(scaler->m_MatchWidthOrHeight, 0.5f);
    engine::Screen::SetSize(1080, 2400);
    setting->UpdateRatio();
    EXPECT_EQ(scaler->m_MatchWidthOrHeight, 0.0f);

    // Created only now, so the count covers the object without a scaler and nothing from before.
    engine::LogCapture log;
    world.CreateObject("Bare")->AddComponent<CanvasScalerSetting>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no CanvasScaler"), 1u);
}

TEST(SafeArea, FitsTheAnchorsToTheSafeAreaWithinTheLimits) {
    // The expected anchors take the larger of the two lower edges and the smaller of the two upper
    // ones. The safe area starts at 50 / 1000 = 0.05 and 25 / 500 = 0.05 and reaches 1 on both
    // axes. With horizontal limits 0.1 to 0.8 the result is 0.1 to 0.8; with vertical limits 0 to
    // 0.5 it is 0.05 to 0.5. An axis that is switched off spans 0 to 1 and ignores its limits.
    struct Case {
        const char* name;
        bool horizontal, vertical;
        SafeArea::Dimension h, v;
        Vec2 min, max;
    } const cases[] = {
        // A 1000x500 screen with a notch of 50 px on the left and 25 px at the bottom.
        {"safe area only", true, true, {0, 1}, {0, 1}, {0.05f, 0.05f}, {1, 1}},
        {"limits tighter than the safe area", true, true, {0.1f, 0.8f}, {0, 0.5f}, {0.1f, 0.05f}, {0.8f, 0.5f}},
        {"horizontal off spans the full width", false, true, {0.3f, 0.4f}, {0, 1}, {0, 0.05f}, {1, 1}},
        {"both off", false, false, {0.3f, 0.4f}, {0.3f, 0.4f}, {0, 0}, {1, 1}},
    };
    ScreenGuard guard;
    engine::testing::World world;
    engine::Screen::SetSize(1000, 500);
    engine::Screen::SetSafeAreaOverride(Rect(50, 25, 950, 475));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = world.CreateObject(c.name);
        auto* rect = go->AddComponent<engine::RectTransform>();
        auto* area = go->AddComponent<SafeArea>();
        area->SetIsHorizontal(c.horizontal);
        area->SetIsVertical(c.vertical);
        area->SetHorizontalDimension(c.h);
        area->SetVerticalDimension(c.v);
        // The limits were set after the component was added, so the anchors are read only after a
        // step has applied them.
        world.Step();
        EXPECT_NEAR(rect->GetAnchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect->GetAnchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect->GetAnchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect->GetAnchorMax().y, c.max.y, 1e-6f);
        engine::Object::DestroyImmediate(go);
    }
}

TEST(SafeArea, KeepsItsAnchorsWhileTheScreenHasNoArea) {
    ScreenGuard guard;
    engine::testing::World world;
    engine::Screen::SetSize(1000, 500);
    engine::GameObject* go = world.CreateObject("Root");
    auto* rect = go->AddComponent<engine::RectTransform>();
    go->AddComponent<SafeArea>();
    world.Step();
    // Each size has a zero on at least one axis. Dividing by it would put infinity or NaN into the
    // anchors, so the values of the last real screen must stay.
    for (Vec2 size : {Vec2(0, 500), Vec2(1000, 0), Vec2(0, 0)}) {
        engine::Screen::SetSize(int(size.x), int(size.y));
        world.Step();
        EXPECT_EQ(rect->GetAnchorMin(), Vec2(0, 0));
        EXPECT_EQ(rect->GetAnchorMax(), Vec2(1, 1));
    }
}

TEST(GUIUtils, CreatesCentredElementsUnderTheParent) {
    engine::testing::World world;
    auto* parent = world.CreateObject("Slot")->AddComponent<engine::RectTransform>();
    parent->SetSizeDelta({80, 40});
    // The scale tells the two ways of parenting apart: keeping world values would give the child a
    // local scale of 1 / 2 = 0.5, keeping local ones leaves it at 1.
    parent->GetTransform()->SetLocalScale({2, 2, 2});

    engine::Image* image = GUIUtils::CreateImageUnder("Icon", parent, {5, -3}, {32, 16});
    ASSERT_NE(image, nullptr);
    auto* imageRect = image->GetRectTransform();
    EXPECT_EQ(image->GetGameObject()->GetName(), "Icon");
    EXPECT_EQ(image->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_EQ(image->GetTransform()->GetLocalScale(), engine::Vec3(1, 1, 1)) << "local values are kept";
    EXPECT_EQ(imageRect->GetPivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(imageRect->GetAnchoredPosition(), Vec2(5, -3));
    EXPECT_EQ(imageRect->GetSizeDelta(), Vec2(32, 16));
    EXPECT_FALSE(image->IsRaycastTarget());

    engine::Text* text = GUIUtils::CreateTextUnder("Number", parent, engine::TextAnchor::LowerRight, {1, 2});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetAlignment(), engine::TextAnchor::LowerRight);
    // No size is passed for a text; it takes the 80 by 40 of its parent.
    EXPECT_EQ(text->GetRectTransform()->GetSizeDelta(), Vec2(80, 40));
    EXPECT_TRUE(text->IsRaycastTarget()) << "left as created";

    engine::LogCapture log;
    EXPECT_EQ(GUIUtils::CreateImageUnder("Orphan", nullptr, {}, {}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
