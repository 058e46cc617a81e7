/*
 * Drives the equipment controller through the player's attempts and activities, and checks what
 * reaches the host and its weapons. The controller accepts or refuses each request, waits out the
 * put-away time before it changes items, and ends a reload once the weapon reports that it is
 * done. The tests adjust a weapon's settings, take it out with TakeOut, and only then ask for a
 * use, a reload or an aim. The test weapons count the calls they receive, and their flags let a
 * test make them empty, done or unable to reload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"

#include "tests/equipment/EquipmentRig.h"

using equipment_test::EquipmentRig;
using equipment_test::RigOptions;
using equipment_test::TestWeapon;
using Varkon::Items::Item;

namespace {

// The controller alone decides item changes; the holster selection stays out of these.
EquipmentRig ControllerRig() { return EquipmentRig({.selection = false}); }

// Equips through the player's attempt and waits until the item is out and usable.
void TakeOut(EquipmentRig& rig, const std::shared_ptr<Item>& item) {
    // The instant change skips the put-away time of whatever is held. A failed assertion here
    // leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(rig.player->EquipItem.Try(item, true));
    rig.world.StepSeconds(0.7f);
    ASSERT_FALSE(rig.controller->WaitingToEquip());
}

TEST(EquipmentChange, TakesTheNewItemOutAfterThePutAwayTimeOrOnTheNextFrame) {
    EquipmentRig rig = ControllerRig();
    TakeOut(rig, rig.Make("Pistol"));
    ASSERT_EQ(rig.player->ActiveEquipmentItem.Get().Get(), rig.Weapon(0));

    const auto rifle = rig.Make("Rifle");
    ASSERT_TRUE(rig.player->EquipItem.Try(rifle, false));
    EXPECT_EQ(rig.player->EquippedItem.Get(), rifle) << "the target is known at once";
    // The put-away time is 0.6 s. Stopping one frame short catches the old weapon still out, and
    // the two frames after that carry the change past its end.
    rig.world.StepSeconds(0.6f - rig.world.FrameTime());
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(0)) << "the pistol is still being put away";
    rig.world.Step(2);
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));
    EXPECT_EQ(rig.player->ActiveEquipmentItem.Get().Get(), rig.Weapon(1));

    // Instant: the next frame, whatever the put-away time.
    ASSERT_TRUE(rig.player->EquipItem.Try(nullptr, true));
    rig.world.Step();
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
}

TEST(EquipmentChange, RefusesTheItemAlreadyHeldAndEndsTheUseStreak) {
    EquipmentRig rig = ControllerRig();
    const auto pistol = rig.Make("Pistol");
    TakeOut(rig, pistol);
    EXPECT_FALSE(rig.player->EquipItem.Try(pistol, false));
    EXPECT_FALSE(rig.controller->WaitingToEquip());

    // A continuous use stays active between requests, so there is a streak for the change to end.
    // Both it and the aim must stop as soon as the change is accepted, while the pistol is still
    // being put away.
    ASSERT_TRUE(rig.player->UseItem.Try(true, 0));
    rig.player->Aim.ForceStart();
    ASSERT_TRUE(rig.player->EquipItem.Try(rig.Make("Rifle"), false));
    EXPECT_FALSE(rig.host->UsingItem.Active());
    EXPECT_EQ(rig.Weapon(0)->useEnds, 1);
    EXPECT_FALSE(rig.player->Aim.Active());
}

TEST(EquipmentUse, ChargesStaminaAndRefusesWhatTheStaminaCannotPay) {
    EquipmentRig rig = ControllerRig();
    rig.InfoOf(0).General.StaminaTakePerUse = 30.0f;
    TakeOut(rig, rig.Make("Pistol"));
    rig.player->Stamina.Set(60.0f);
    EXPECT_TRUE(rig.player->UseItem.Try(false, 0));
    // 60 - 30 leaves 30. The second use needs more than 30, so it is refused, and a refused use
    // costs nothing.
    EXPECT_FLOAT_EQ(rig.player->Stamina.Get(), 30.0f);
    EXPECT_FALSE(rig.player->UseItem.Try(false, 0)) << "the stamina must exceed the cost";
    EXPECT_FLOAT_EQ(rig.player->Stamina.Get(), 30.0f);
}

// Running, airborne or reloading refuses the use unless the item allows it.
TEST(EquipmentUse, IsRefusedInStatesTheItemDoesNotAllow) {
    struct Case {
        const char* state;
        bool allowRunning;
        bool allowAirborne;
        bool used;
    };
    // The pairs differ only in the flag for their state, so that flag decides the result. The last
    // case allows running and airborne use and is still refused, because neither flag covers a
    // reload.
    for (const Case c : {Case{"run", false, false, false}, Case{"run", true, false, true}, Case{"air", false, false, false},
                         Case{"air", false, true, true}, Case{"reload", true, true, false}}) {
        SCOPED_TRACE(std::string(c.state) + (c.used ? " allowed" : " refused"));
        EquipmentRig rig = ControllerRig();
        rig.InfoOf(0).General.UseWhileRunning = c.allowRunning;
        rig.InfoOf(0).General.UseWhileAirborne = c.allowAirborne;
        TakeOut(rig, rig.Make("Pistol"));
        const std::string state = c.state;
        if (state == "run") rig.player->Run.ForceStart();
        if (state == "air") rig.player->IsGrounded.Set(false);
        if (state == "reload") rig.player->Reload.ForceStart();
        EXPECT_EQ(rig.player->UseItem.Try(true, 0), c.used);
        // A refused request must not reach the weapon at all, so its count stays at zero.
        EXPECT_EQ(rig.Weapon(0)->usesContinuously, c.used ? 1 : 0);
    }
}

// An empty weapon reloads by itself on a single request once 0.35 s have passed since the last
// accepted use; continuous requests never start it.
TEST(EquipmentReload, StartsByItselfOnAnEmptyWeaponAfterTheLastShot) {
    EquipmentRig rig = ControllerRig();
    TestWeapon* pistol = rig.Weapon(0);
    TakeOut(rig, rig.Make("Pistol"));
    ASSERT_TRUE(rig.player->UseItem.Try(false, 0));
    pistol->empty = true;

    // 0.3 s after the shot is still inside the 0.35 s wait; the further 0.1 s below makes 0.4 s
    // and passes it. From then on only the kind of request decides.
    rig.world.StepSeconds(0.3f);
    EXPECT_FALSE(rig.player->UseItem.Try(false, 0));
    EXPECT_FALSE(rig.player->Reload.Active());
    rig.world.StepSeconds(0.1f);
    EXPECT_FALSE(rig.player->UseItem.Try(true, 0));
    EXPECT_FALSE(rig.player->Reload.Active()) << "held fire does not reload";
    // The request starts the reload but still returns false, because no shot was fired.
    EXPECT_FALSE(rig.player->UseItem.Try(false, 0));
    EXPECT_TRUE(rig.player->Reload.Active());

    // The weapon says it is done: the controller ends the reload, and the weapon hears it.
    pistol->doneReloading = true;
    rig.world.Step();
    EXPECT_FALSE(rig.player->Reload.Active());
    EXPECT_EQ(pistol->reloadStops, 1);
}

TEST(EquipmentReload, ATapCutsAReloadShortWhenTheWeaponAllowsIt) {
    for (const bool canStop : {false, true}) {
        SCOPED_TRACE(canStop);
        EquipmentRig rig = ControllerRig();
        rig.InfoOf(0).General.CanStopReloading = canStop;
        TakeOut(rig, rig.Make("Pistol"));
        ASSERT_TRUE(rig.player->Reload.TryStart());
        // The tap that ends the reload counts as accepted, so the result is true exactly when the
        // weapon allows stopping. Otherwise the tap is refused and the reload goes on.
        EXPECT_EQ(rig.player->UseItem.Try(false, 0), canStop);
        EXPECT_EQ(rig.player->Reload.Active(), !canStop);
    }
}

TEST(EquipmentReload, IsRefusedWhileProneAndStopsTheAim) {
    EquipmentRig rig = ControllerRig();
    rig.InfoOf(0).Aiming.Enabled = true;
    TakeOut(rig, rig.Make("Pistol"));
    rig.player->Prone.ForceStart();
    EXPECT_FALSE(rig.player->Reload.TryStart());
    // The player stays prone from here on, so this setting alone turns the refusal into a start.
    rig.controller->m_ReloadWhileProne = true;
    ASSERT_TRUE(rig.player->Aim.TryStart());
    EXPECT_TRUE(rig.player->Reload.TryStart());
    EXPECT_FALSE(rig.player->Aim.Active());
    // The running reload has to end first, or the refusal below could come from it and not from
    // the weapon.
    rig.player->Reload.ForceStop();
    rig.Weapon(0)->reloadable = false;
    EXPECT_FALSE(rig.player->Reload.TryStart());
}

TEST(EquipmentAim, IsRefusedWhileRunningOrReloadingAndStopsNearInteractiveObjects) {
    EquipmentRig rig = ControllerRig();
    rig.InfoOf(0).Aiming.Enabled = true;
    TakeOut(rig, rig.Make("Pistol"));
    rig.player->Run.ForceStart();
    EXPECT_FALSE(rig.player->Aim.TryStart());
    // Each blocking state ends before the next begins, so every refusal has a single cause, and
    // the aim that follows starts with none left.
    rig.player->Run.ForceStop();
    rig.player->Reload.ForceStart();
    EXPECT_FALSE(rig.player->Aim.TryStart());
    rig.player->Reload.ForceStop();
    ASSERT_TRUE(rig.player->Aim.TryStart());

    auto* door = rig.world.CreateObject("Door")->AddComponent<engine::BoxCollider>();
    // The aim stops on the change of this value itself; no frame is stepped before the check.
    rig.player->ObjectInProximity.Set(door);
    EXPECT_FALSE(rig.player->Aim.Active());
}

TEST(EquipmentDeath, ResetsTheHostAndForgetsAWaitingChange) {
    EquipmentRig rig = ControllerRig();
    TakeOut(rig, rig.Make("Pistol"));
    // Not instant, so the rifle is still waiting for the put-away time when the death arrives.
    ASSERT_TRUE(rig.player->EquipItem.Try(rig.Make("Rifle"), false));
    rig.player->Death.Send();
    EXPECT_FALSE(rig.controller->WaitingToEquip());
    EXPECT_FALSE(rig.Weapon(0)->GetGameObject()->IsActiveSelf()) << "nothing is left in the hands";
    // One second is well past the 0.6 s put-away time, so a change that had survived the death
    // would have brought the rifle out by now.
    rig.world.StepSeconds(1.0f);
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands) << "only the fallback";
    // The host falls back to the bare hands as its item, but their object stays inactive, so
    // nothing is shown.
    EXPECT_FALSE(rig.hands->GetGameObject()->IsActiveSelf());
}

TEST(EquipmentDestroy, RemovesTheHeldItemFromTheInventoryAndTakesOutBareHands) {
    EquipmentRig rig = ControllerRig();
    // Nothing has been taken out yet, so there is no item to destroy.
    EXPECT_FALSE(rig.player->DestroyEquippedItem.Try());
    const auto pistol = rig.Make("Pistol");
    // The pistol must lie in a container for its removal to be seen. With the selection left out
    // of this rig, adding it does not take it out, so TakeOut has to.
    ASSERT_TRUE(rig.Holster().AddItem(pistol));
    TakeOut(rig, pistol);
    EXPECT_TRUE(rig.player->DestroyEquippedItem.Try());
    EXPECT_EQ(rig.Holster().GetItemCount("Pistol"), 0);
    // The inventory loses the item at once, while the change to bare hands needs the next frame.
    rig.world.Step();
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
}

}  // namespace
