/*
 * Loads the interface prefab from the content directory, places it in a world and checks that its
 * parts work together. ShippedInterface registers the component types, fixes the screen, opens the
 * content and only then instantiates the prefab, and tests reach the parts through Find(). One
 * test covers the screen fit and the attachment to a player, the other the panel's animation while
 * game time stands still. Time scale, content and screen are shared beyond the fixture, so its
 * destructor puts them back.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioTypes.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "items/ItemTypes.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Panel.h"
#include "ui/SafeArea.h"
#include "ui/UIManager.h"
#include "ui/UITypes.h"

using engine::GameObject;
using Varkon::UserInterface::Panel;
using Varkon::UserInterface::UIManager;

namespace {

// The shipped interface template, placed on a tall phone with a notch, as a map scene holds it.
struct ShippedInterface {
    ShippedInterface() {
        // Registration comes before any loading, so that the types named in the assets are known
        // by then.
        engine::RegisterRenderTypes();
        engine::RegisterCanvasTypes();
        // The item database is found among every shipped asset, and the weapons' settings name sound clips.
        engine::RegisterAudioTypes();
        Varkon::Items::RegisterItemTypes();
        Varkon::UserInterface::RegisterUITypes();
        engine::Screen::SetSize(1080, 2400);
        // The safe area leaves out 120 of the 2400 pixels of height: 2280 / 2400 = 0.95, the
        // anchor the first test expects.
        engine::Screen::SetSafeAreaOverride(engine::Rect(0, 0, 1080, 2280));
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        GameObject* prefab = engine::Content::LoadPrefab("prefabs/Interface.json");
        // If the prefab cannot be loaded, root stays null and Find() returns null, which is why
        // the tests assert before they go on.
        if (prefab) root = engine::Instantiate(prefab);
    }
    ~ShippedInterface() {
        // This body runs before the members are destroyed, so the world still exists while the
        // content shuts down.
        engine::Time::SetTimeScale(1.0f);
        engine::Content::Shutdown();
        engine::Screen::Reset();
    }
    template <class T>
    T* Find() const {
        return root ? root->GetComponentInChildren<T>(true) : nullptr;
    }

    engine::LogCapture log;
    engine::testing::World world;
    uitest::AnimationStep animation;
    GameObject* root = nullptr;
};

TEST(InterfaceContent, LoadsFitsTheScreenAndAttaches) {
    ShippedInterface ui;
    ASSERT_NE(ui.root, nullptr);
    auto* manager = ui.Find<UIManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Canvas(), ui.root->GetComponent<engine::Canvas>());
    EXPECT_EQ(ui.root->GetComponent<engine::CanvasScaler>()->m_MatchWidthOrHeight, 0.0f);

    // The safe area gets one frame to fit its rectangle before the anchor is read.
    ui.world.Step();
    auto* safe = ui.Find<Varkon::UserInterface::SafeArea>()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(safe->GetAnchorMax().y, 0.95f, 1e-6f);

    auto* player = uitest::NewShippedPlayer(ui.world);
    manager->AttachToPlayer(player);
    EXPECT_EQ(manager->Player(), player);
    // The capture is the fixture's first member, so these counts cover loading and stepping as
    // well as the attachment.
    EXPECT_EQ(ui.log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(ui.log.Count(engine::LogLevel::Warning), 0u);
}

TEST(InterfaceContent, PanelAnimatesWhileThePauseHoldsGameTime) {
    ShippedInterface ui;
    auto* panel = ui.Find<Panel>();
    ASSERT_NE(panel, nullptr);
    auto* animator = panel->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(panel->GetComponent<engine::CanvasGroup>()->m_BlocksRaycasts);
    EXPECT_FLOAT_EQ(animator->GetFloat("Show Speed"), 1.5f);

    // With the time scale at 0 the animator must still advance, or the panel would remain in
    // "Show" and a paused game could not open it.
    engine::Time::SetTimeScale(0.0f);
    panel->TryShow(true);
    ui.world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "Show");
    ui.world.StepSeconds(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Shown");

    EXPECT_TRUE(panel->TryRefresh());
    ui.world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "Refresh");
    // Hiding is asked for one frame into "Refresh", so the panel must be able to leave that state
    // before it has played out.
    panel->TryShow(false);
    ui.world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "Hide");
    EXPECT_EQ(ui.log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
