/*
 * Tests the crosshair and the manager that drives it. The first tests call the crosshair directly
 * for its pieces, spring and fades; the later ones attach a player through the UIManager and
 * change the player's state, held item or raycast, then read the sprites, colours, size and alpha
 * that come out. Looks are picked as soon as the held item changes, while colours, spring and
 * running fades are checked after the world has been stepped. The rigs build a fresh world for
 * each use, so no state passes from one case to the next except the global time scale, which its
 * test puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "framework/actors/Player.h"
#include "player/RaycastInfo.h"
#include "ui/UIManager.h"
#include "ui/UI_Crosshair.h"
#include "ui/UI_CrosshairInfo.h"
#include "ui/UI_CrosshairManager.h"
#include "world/Hitbox.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Varkon::Player;
using namespace Varkon::UserInterface;

namespace {

// A crosshair with its five pieces under an interface root, 20 by 20 at rest.
struct CrosshairRig {
    // The canvas and the crosshair's group, rect and pieces are all handed over by setters, so a
    // piece added to the rig has to be passed on here as well.
    CrosshairRig() {
        root = world.CreateObject("Interface");
        root->AddComponent<engine::RectTransform>();
        manager = root->AddComponent<UIManager>();
        manager->SetCanvas(root->AddComponent<engine::Canvas>());
        crosshair = NewCrosshair("Crosshair", rect, group);
        // Looping by reference writes each new image back into the array.
        for (engine::Image*& piece : pieces) {
            GameObject* p = world.CreateObject("Piece", crosshair->GetGameObject());
            p->AddComponent<engine::RectTransform>();
            piece = p->AddComponent<engine::Image>();
        }
        crosshair->SetPieces(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]);
    }
    // Needs root to exist already. The rect and group come back through the out parameters, so a
    // test can watch a second crosshair, such as the hit marker, in the same way as the rig's own.
    UI_Crosshair* NewCrosshair(const char* name, engine::RectTransform*& rectOut, engine::CanvasGroup*& groupOut) {
        GameObject* go = world.CreateObject(name, root);
        rectOut = go->AddComponent<engine::RectTransform>();
        rectOut->SetSizeDelta({20, 20});
        groupOut = go->AddComponent<engine::CanvasGroup>();
        auto* made = go->AddComponent<UI_Crosshair>();
        made->SetCanvasGroup(groupOut);
        made->SetRectTransform(rectOut);
        return made;
    }

    // Declared before the world so that it is already capturing while the constructor builds the
    // objects, and is destroyed after them.
    engine::LogCapture log;
    engine::testing::World world;
    GameObject* root = nullptr;
    UIManager* manager = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* group = nullptr;
    UI_Crosshair* crosshair = nullptr;
    engine::Image* pieces[5] = {};  // left, right, centre, top, bottom
};

TEST(Crosshair, ALookSetsThePiecesTheRotationAndTheSpringButKeepsItsMotion) {
    CrosshairRig rig;
    rig.world.Step();
    UI_CrosshairInfo look;
    look.GraphicsInfo.LeftSprite = {"textures/Left.png", {12, 3}};
    look.GraphicsInfo.RightSprite = {"textures/Right.png", {12, 3}};
    look.GraphicsInfo.TopSprite = {"", {3, 12}};
    look.GraphicsInfo.PivotRotation = 45.0f;
    look.ScaleInfo.ScaleSpringData = {{0.2f, 0.2f}, {0.5f, 0.5f}};

    // Pushes the spring away from rest before the look arrives. No step runs until the position is
    // compared, so it must match exactly: a new look may change how the spring behaves but not
    // where it is.
    rig.crosshair->AddSpringForce(Vec2(30, 30));
    const Vec2 opened = rig.crosshair->Spring()->Position();
    rig.crosshair->UpdateInfo(look, 2);
    EXPECT_EQ(rig.crosshair->CrosshairID(), 2);
    EXPECT_EQ(rig.pieces[0]->GetSprite(), "textures/Left.png");
    EXPECT_EQ(rig.pieces[0]->GetRectTransform()->GetSizeDelta(), Vec2(12, 3));
    EXPECT_TRUE(rig.pieces[0]->IsEnabled());
    // Without a picture and without an empty sprite a piece draws nothing (not a plain block).
    EXPECT_FALSE(rig.pieces[3]->IsEnabled());
    // The size is applied even though the piece is switched off.
    EXPECT_EQ(rig.pieces[3]->GetRectTransform()->GetSizeDelta(), Vec2(3, 12));
    EXPECT_NEAR(rig.rect->GetTransform()->GetLocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(rig.crosshair->Spring()->Position(), opened);

    // With an empty sprite, pieces without a picture show it.
    rig.crosshair->SetEmptySprite("textures/Empty.png");
    rig.crosshair->UpdateInfo(look, 3);
    EXPECT_EQ(rig.pieces[3]->GetSprite(), "textures/Empty.png");
    EXPECT_TRUE(rig.pieces[3]->IsEnabled());

    // The new stiffness pulls it back to its rest size of 20 by 20.
    rig.world.StepSeconds(3.0f);
    EXPECT_NEAR(rig.rect->GetSizeDelta().x, 20.0f, 0.05f);
    EXPECT_NEAR(rig.rect->GetSizeDelta().y, 20.0f, 0.05f);
}

TEST(Crosshair, FadesOnRealTimeSoAPauseStillHidesIt) {
    CrosshairRig rig;
    rig.crosshair->SetAlphaLerpSpeed(2.0f);
    // With the scale at 0 game time stands still, so a fade that moves at all must be counting
    // real time.
    engine::Time::SetTimeScale(0.0f);
    rig.crosshair->EnableCrosshair(false);
    rig.world.StepSeconds(0.25f);
    // 0.25 s at a speed of 2 takes half of the alpha. The tolerance is a little more than one
    // frame at 60 per second, which moves it by 0.033.
    EXPECT_NEAR(rig.group->m_Alpha, 0.5f, 0.04f);
    EXPECT_TRUE(rig.crosshair->IsFading());

    // A new request replaces the running fade: it turns back from where it is.
    rig.crosshair->EnableCrosshair(true);
    rig.world.StepSeconds(0.1f);
    // From about 0.5 another 0.1 s adds 0.2, giving 0.7. A fade started over from 0 would only
    // have reached 0.2.
    EXPECT_GT(rig.group->m_Alpha, 0.6f);
    rig.world.StepSeconds(0.5f);
    EXPECT_FALSE(rig.crosshair->IsFading());
    EXPECT_GE(rig.group->m_Alpha, 0.99f);
    // The time scale is global and would otherwise stay at 0 for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST(Crosshair, WithoutAFadeSpeedOrFramesToFadeInTheChangeIsImmediate) {
    // None of these speeds can time a fade, so the alpha has to jump to its end value within the
    // call; the world is not stepped in this test.
    for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(speed);
        CrosshairRig rig;
        rig.crosshair->SetAlphaLerpSpeed(speed);
        rig.crosshair->EnableCrosshair(false);
        EXPECT_EQ(rig.group->m_Alpha, 0.0f);
        EXPECT_FALSE(rig.crosshair->IsFading());
        rig.crosshair->EnableCrosshair(true);
        EXPECT_EQ(rig.group->m_Alpha, 1.0f);
    }
    // On an inactive object no sequence can run, so it is set at once, without an error.
    CrosshairRig rig;
    rig.crosshair->GetGameObject()->SetActive(false);
    rig.crosshair->EnableCrosshair(false);
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

// Settings for the test items; the kinds of equipment each derive their own.
struct TestItemInfo : Varkon::Equipment::EquipmentItemInfo {};

// A held item whose crosshair id and usability the test sets.
class TestItem : public Varkon::Equipment::EquipmentItem {
public:
    bool usable = true;
    // Decides between the unusable colour and the others. Tests may change the flag after the item
    // is held, because the colour is checked only after further steps.
    bool CanBeUsed() override { return usable; }
};

// The crosshair manager on the rig's crosshair with four looks (ids 0 ... 3), attached to a
// player whose uses are allowed. Each look's state scales are set so states are told apart.
struct ManagerRig : CrosshairRig {
    // A count of 0 leaves the list of looks empty, for the test of a manager that has nothing to
    // show.
    explicit ManagerRig(int looksCount = 4) {
        for (int i = 0; i < looksCount; ++i) {
            auto look = std::make_unique<UI_CrosshairInfo>();
            look->GraphicsInfo.NormalColor = Color(1, 1, 1);
            look->GraphicsInfo.OnEntityColor = Color(1, 0, 0);
            look->GraphicsInfo.UnusableColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
            // The number in the picture's name lets a test tell from the left piece which look was
            // applied. The other sprites stay empty.
            look->GraphicsInfo.LeftSprite.Sprite = "textures/Look" + std::to_string(i) + ".png";
            look->ScaleInfo.IdleScale = 0.5f;
            look->ScaleInfo.WalkScale = 1.5f;
            look->ScaleInfo.RunScale = 3.0f;
            look->ScaleInfo.ItemUseScaleForce = {{20, 20}, 4};
            looks.push_back(std::move(look));
        }
        std::vector<engine::Ref<UI_CrosshairInfo>> refs;
        // The references point at objects owned by looks, which keep their address when that
        // vector grows, so a test can still change a look through rig.looks.
        for (const auto& look : looks) refs.emplace_back(look.get());
        crosshairManager = crosshair->GetGameObject()->AddComponent<UI_CrosshairManager>();
        crosshairManager->SetCrosshair(crosshair);
        crosshairManager->SetCrosshairsInfo(refs);
        // At this speed a full fade takes 0.25 s, so the waits of 0.5 s in the tests below are
        // twice what is needed.
        crosshair->SetAlphaLerpSpeed(4.0f);
        player = world.CreateObject("Player")->AddComponent<Player>();
        player->UseItem.SetTryer({player, [](const bool&, const int&) { return true; }});
    }
    // Puts a new item in the player's hands on every call, so calling it twice with the same id
    // still changes the item but not the look. The settings go on before the item becomes active
    // because an attached manager reads the id at that moment. They are kept in infos since the
    // item is given only a plain pointer.
    TestItem* Hold(int crosshairId) {
        auto info = std::make_unique<TestItemInfo>();
        info->General.CrosshairID = crosshairId;
        auto* item = world.CreateObject("Item")->AddComponent<TestItem>();
        item->SetEquipmentInfo(info.get());
        infos.push_back(std::move(info));
        player->ActiveEquipmentItem.Set(item);
        return item;
    }
    void Attach() { manager->AttachToPlayer(player); }

    std::vector<std::unique_ptr<UI_CrosshairInfo>> looks;
    std::vector<std::unique_ptr<TestItemInfo>> infos;
    UI_CrosshairManager* crosshairManager = nullptr;
    Player* player = nullptr;
};

TEST(CrosshairManager, TheStateForcePicksTheFirstMatchingStateThenAppliesTheMultipliers) {
    UI_CrosshairInfo::CrosshairScaleSettings scale;
    scale.IdleScale = 1;
    scale.CrouchScale = 2;
    scale.ProneScale = 3;
    scale.WalkScale = 4;
    scale.RunScale = 5;
    scale.AirborneMultiplier = 10;
    scale.AimScaleMultiplier = 0.5f;
    scale.ScaleMultiplier = 2;
    struct Case {
        const char* what;
        bool run, crouch, prone, walk, airborne, aim;
        float speed;
        float force;
    };
    // The force is the scale of one state times ScaleMultiplier 2, times 10 in the air and 0.5
    // while aiming. Walking, airborne and aiming gives 4 * 2 * 10 * 0.5 = 40. Running counts only
    // while moving and then comes before crouching; crouching comes before walking; walking
    // without speed falls back to idle. A speed of 0.4 still reads as standing still.
    const Case cases[] = {
        {"idle", false, false, false, false, false, false, 0, 2},
        {"walking", false, false, false, true, false, false, 1, 8},
        {"running", true, false, false, true, false, false, 3, 10},
        {"run held while standing still reads as idle", true, false, false, false, false, false, 0.4f, 2},
        {"run and walk held while standing still", true, false, false, true, false, false, 0, 2},
        {"crouching, moving or not", false, true, false, true, false, false, 0, 4},
        {"run wins over crouch while moving", true, true, false, false, false, false, 2, 10},
        {"crouch wins over run while still", true, true, false, false, false, false, 0, 4},
        {"prone", false, false, true, false, false, false, 0, 6},
        {"jumping", false, false, false, false, true, false, 0, 20},
        {"aiming", false, false, false, false, false, true, 0, 1},
        {"jumping while aiming", false, false, false, true, true, true, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::World world;
        auto* player = world.CreateObject("Player")->AddComponent<Player>();
        if (c.run) player->Run.ForceStart();
        if (c.crouch) player->Crouch.ForceStart();
        if (c.prone) player->Prone.ForceStart();
        if (c.walk) player->Walk.ForceStart();
        if (c.aim) player->Aim.ForceStart();
        // Set in every case, as being airborne is read from this value and not from the vertical
        // speed.
        player->IsGrounded.Set(!c.airborne);
        player->Velocity.Set({c.speed, 0, 0});
        EXPECT_EQ(UI_CrosshairManager::StateForce(scale, *player), Vec2(c.force, c.force));
    }
}

TEST(CrosshairManager, TheCrosshairSettlesWiderTheFasterThePlayerMovesAndKicksOpenAtEachUse) {
    ManagerRig rig;
    rig.Hold(0);
    rig.Attach();
    // Three seconds let the spring come to rest under the current state's force, so the widths
    // compared are settled ones and not a moment of the swing.
    auto settle = [&rig] {
        rig.world.StepSeconds(3.0f);
        return rig.rect->GetSizeDelta().x;
    };
    const float idle = settle();
    rig.player->Walk.ForceStart();
    // The walk needs a speed too, since walking without moving reads as idle. The same speed
    // carries over to the run, which wins although the walk is never stopped.
    rig.player->Velocity.Set({2, 0, 0});
    const float walk = settle();
    rig.player->Run.ForceStart();
    const float run = settle();
    EXPECT_GT(idle, 20.0f);
    EXPECT_GT(walk, idle + 5.0f);
    EXPECT_GT(run, walk + 5.0f);

    // Each allowed use kicks it open; a refused one does not.
    rig.player->UseItem.Try(false, 0);
    // Short on purpose: the kick dies away, and a longer wait would find the crosshair back at its
    // running width.
    rig.world.StepSeconds(0.1f);
    EXPECT_GT(rig.rect->GetSizeDelta().x, run + 10.0f);
    EXPECT_NEAR(settle(), run, 0.5f);
    rig.player->UseItem.SetTryer({rig.player, [](const bool&, const int&) { return false; }});
    rig.player->UseItem.Try(true, 0);
    rig.world.StepSeconds(0.1f);
    EXPECT_NEAR(rig.rect->GetSizeDelta().x, run, 0.5f);
}

TEST(CrosshairManager, TheHeldItemsIdPicksTheLookClampedIntoTheList) {
    struct Case {
        int itemId, look;
    };
    // Four looks give the ids 0 to 3, so 7 ends at 3 and -1 at 0.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 0}}) {
        SCOPED_TRACE(c.itemId);
        ManagerRig rig;
        rig.Attach();
        rig.Hold(c.itemId);
        // Checked without a step in between: the look has to change as the item does.
        EXPECT_EQ(rig.crosshair->CrosshairID(), c.look);
        EXPECT_EQ(rig.crosshairManager->CurrentCrosshairInfo(), rig.looks[static_cast<size_t>(c.look)].get());
        EXPECT_EQ(rig.pieces[0]->GetSprite(), "textures/Look" + std::to_string(c.look) + ".png");
    }
}

TEST(CrosshairManager, AnotherItemWithTheSameLookOrNoItemLeavesTheCrosshairAlone) {
    ManagerRig rig;
    rig.Attach();
    rig.Hold(1);
    rig.world.Step();
    // A look applied again would reset the pieces; here a piece changed by hand stays as it is.
    rig.pieces[0]->SetSprite("textures/Changed.png");
    // A different item with the same id, so the manager is told of a change but must see that the
    // look is the same.
    rig.Hold(1);
    EXPECT_EQ(rig.pieces[0]->GetSprite(), "textures/Changed.png");
    rig.player->ActiveEquipmentItem.Set(nullptr);
    EXPECT_EQ(rig.crosshair->CrosshairID(), 1);
    EXPECT_EQ(rig.pieces[0]->GetSprite(), "textures/Changed.png");
}

TEST(CrosshairManager, WithNoLooksTheCrosshairStaysHidden) {
    // An empty list has no index to clamp to, so each event below has to cope without a look.
    ManagerRig rig(0);
    rig.Attach();
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "has no crosshair looks"), 1u);
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);
    rig.Hold(2);
    // Ending the aim is what brings a crosshair back in the other tests; here it must not.
    rig.player->Aim.ForceStart();
    rig.player->Aim.ForceStop();
    rig.player->UseItem.Try(false, 0);
    rig.world.StepSeconds(1.0f);
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);
    // -1 means that no look has been applied.
    EXPECT_EQ(rig.crosshair->CrosshairID(), -1);
    EXPECT_EQ(rig.crosshairManager->CurrentCrosshairInfo(), nullptr);
}

TEST(CrosshairManager, ColoursForAnUnusableItemAHitboxAheadOrNothingInParticular) {
    GameObject* dummy = nullptr;
    struct Case {
        const char* what;
        bool usable;
        int ahead;  // 0 nothing, 1 a collider with a hitbox, 2 a plain collider
        Color color;
    };
    // Being unusable comes before what is ahead, which is why the last case stays grey over a
    // hitbox. A collider counts as a target only through the Hitbox on its object.
    const Case cases[] = {
        {"nothing ahead", true, 0, Color(1, 1, 1)},
        {"a hitbox ahead", true, 1, Color(1, 0, 0)},
        {"a wall ahead", true, 2, Color(1, 1, 1)},
        {"unusable over a hitbox", false, 1, Color(0.5f, 0.5f, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRig rig;
        rig.Attach();
        rig.Hold(0)->usable = c.usable;
        if (c.ahead > 0) {
            dummy = rig.world.CreateObject("Ahead");
            auto* collider = dummy->AddComponent<engine::BoxCollider>();
            if (c.ahead == 1) dummy->AddComponent<Varkon::Hitbox>();
            // The raycast result is set by hand, so the objects need no particular place in the
            // world.
            rig.player->RaycastInfo.Set(std::make_shared<const Varkon::RaycastInfo>(collider));
        }
        // The colour follows from the held item and the raycast as frames run, so a few must pass
        // before it is read.
        rig.world.StepSeconds(0.05f);
        for (engine::Image* piece : rig.pieces) EXPECT_EQ(piece->GetColor(), c.color);
    }

    // With nothing in the hands the colour is left as it was.
    ManagerRig rig;
    rig.Attach();
    rig.Hold(0)->usable = false;
    rig.world.StepSeconds(0.05f);
    // The grey from the unusable item must survive the frames after it is put away, not turn back
    // to the normal colour.
    rig.player->ActiveEquipmentItem.Set(nullptr);
    rig.world.StepSeconds(0.05f);
    EXPECT_EQ(rig.pieces[0]->GetColor(), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(CrosshairManager, FadesOutWhileAimingUnlessTheLookSaysOtherwiseAndWhilePaused) {
    ManagerRig rig;
    // Only look 1 stays visible while aiming; look 0 keeps the default and fades.
    rig.looks[1]->GraphicsInfo.ShowWhenAiming = true;
    rig.Attach();
    rig.Hold(0);
    rig.player->Aim.ForceStart();
    rig.world.StepSeconds(0.5f);
    EXPECT_LE(rig.group->m_Alpha, 0.01f);
    rig.player->Aim.ForceStop();
    rig.world.StepSeconds(0.5f);
    EXPECT_GE(rig.group->m_Alpha, 0.99f);

    rig.Hold(1);
    rig.player->Aim.ForceStart();
    rig.world.StepSeconds(0.5f);
    // Compared exactly, because no fade may have started at all.
    EXPECT_EQ(rig.group->m_Alpha, 1.0f);
    rig.player->Aim.ForceStop();

    // Pausing in the middle of a fade in turns it round; unpausing brings it back.
    rig.group->m_Alpha = 0.0f;
    rig.crosshair->EnableCrosshair(true);
    rig.world.StepSeconds(0.1f);
    ASSERT_GT(rig.group->m_Alpha, 0.2f);
    rig.player->Pause.ForceStart();
    rig.world.StepSeconds(0.5f);
    EXPECT_LE(rig.group->m_Alpha, 0.01f);
    rig.player->Pause.ForceStop();
    rig.world.StepSeconds(0.5f);
    EXPECT_GE(rig.group->m_Alpha, 0.99f);
}

TEST(CrosshairManager, FadesTheHitMarkerOutAndFeedsItTheStateForce) {
    ManagerRig rig;
    engine::RectTransform* markerRect = nullptr;
    engine::CanvasGroup* markerGroup = nullptr;
    UI_Crosshair* marker = rig.NewCrosshair("Hitmarker", markerRect, markerGroup);
    // The marker has its own fade speed; the one set by the rig applies to the main crosshair
    // only.
    marker->SetAlphaLerpSpeed(4.0f);
    rig.crosshairManager->SetHitmarker(marker);
    rig.Attach();
    rig.Hold(0);
    rig.world.StepSeconds(0.5f);
    // Nobody asked for this fade: the marker starts visible and has to disappear by itself after
    // attaching.
    EXPECT_LE(markerGroup->m_Alpha, 0.01f);
    // The idle state alone has to push it well past its resting 20, even while it is faded out.
    EXPECT_GT(markerRect->GetSizeDelta().x, 25.0f);
}

TEST(CrosshairManager, OnAnInactiveObjectItListensToNothing) {
    ManagerRig rig;
    // Switched off before attaching, so the manager must not pick up the item held afterwards.
    rig.crosshair->GetGameObject()->SetActive(false);
    rig.Attach();
    rig.Hold(2);
    EXPECT_EQ(rig.crosshair->CrosshairID(), -1);
    EXPECT_EQ(rig.crosshairManager->CurrentCrosshairInfo(), nullptr);
}

}  // namespace
