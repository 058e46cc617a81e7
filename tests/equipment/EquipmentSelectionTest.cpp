/*
 * Checks how a chosen holster slot becomes the item in the hands, through direct slot requests,
 * scrolling, an item added to the holster and a drop. Requests enter through the selection or the
 * player, and the results are read from the holster's SelectedSlot, the player's EquippedItem and
 * the host's EquipmentItem. The host follows a request only after a frame or two, so the tests
 * step the world before they read it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/equipment/EquipmentRig.h"

using equipment_test::EquipmentRig;
using equipment_test::RigOptions;
using Varkon::Items::Item;

namespace {

// A holster of four slots holding the pistol in the second and the rifle in the fourth, with
// quick changes so each selection is out within a frame.
struct HolsterRig : EquipmentRig {
    HolsterRig() : EquipmentRig({.holsterSize = 4}) {
        // Without this the put-away time would outlast the two frames the tests step before they
        // look at the host.
        for (auto& info : weaponInfos) info.Unequipping.Duration = 0.0f;
        pistol = Make("Pistol");
        rifle = Make("Rifle");
        Holster()[1].SetItem(pistol);
        Holster()[3].SetItem(rifle);
        world.Step();
    }

    // The value counts once per frame, so -0.1 over two frames adds up to -0.2. It goes back to
    // zero so that later steps do not scroll on.
    void Scroll(float value, int frames = 1) {
        player->ScrollValue.Set(value);
        world.Step(frames);
        player->ScrollValue.Set(0.0f);
    }

    // Waits out the scroll pause, so the next step may come.
    void Pause() { world.StepSeconds(0.35f); }

    std::shared_ptr<Item> pistol;
    std::shared_ptr<Item> rifle;
};

TEST(HolsterSelection, SelectsSlotsAndAnEmptySlotMeansBareHands) {
    HolsterRig rig;
    rig.selection->TrySelectSlot(1);
    rig.world.Step(2);
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(0));
    rig.selection->TrySelectSlot(1);
    EXPECT_FALSE(rig.controller->WaitingToEquip()) << "the item already held";
    rig.selection->TrySelectSlot(9);  // clamped to the last slot
    rig.world.Step(2);
    // Index 9 becomes 3 in a holster of four, the rifle's slot, and the rifle belongs to the rig's
    // second weapon.
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));
    rig.selection->TrySelectSlot(2);
    rig.world.Step(2);
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
    EXPECT_EQ(rig.player->EquippedItem.Get(), nullptr);
}

// Scrolling down skips empty slots and wraps past the last; the start slot is tried last.
TEST(HolsterSelection, ScrollSkipsEmptySlotsAndWraps) {
    HolsterRig rig;
    auto& selected = rig.Holster().SelectedSlot;
    rig.Scroll(-0.3f);
    EXPECT_EQ(selected.Get(), 1);
    rig.Pause();
    rig.Scroll(-0.3f);
    EXPECT_EQ(selected.Get(), 3);
    rig.Pause();
    // From slot 3 the search wraps to 0, finds it empty and stops at 1.
    rig.Scroll(-0.3f);
    EXPECT_EQ(selected.Get(), 1) << "past the last slot to the first that holds an item";
    rig.Pause();
    rig.Scroll(0.3f);
    EXPECT_EQ(selected.Get(), 3) << "upwards wraps the other way";
    rig.world.Step(2);
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));

    rig.selection->m_ScrollThroughEmptySlots = true;
    rig.Pause();
    rig.Scroll(-0.3f);
    EXPECT_EQ(selected.Get(), 0) << "every slot in turn, wrapping";
}

TEST(HolsterSelection, ScrollNeedsTheFullThresholdAndWaitsForThePause) {
    HolsterRig rig;
    auto& selected = rig.Holster().SelectedSlot;
    // Two frames reach only -0.2 of the 0.3 a step needs; the sum is kept, so one more frame
    // completes it.
    rig.Scroll(-0.1f, 2);
    EXPECT_EQ(selected.Get(), 0);
    rig.Scroll(-0.1f);
    EXPECT_EQ(selected.Get(), 1) << "three small steps make one full one";
    rig.world.Step();
    rig.Scroll(-0.3f);
    EXPECT_EQ(selected.Get(), 1) << "within the pause";
    rig.Pause();
    rig.Scroll(-0.3f);
    EXPECT_EQ(selected.Get(), 3);
}

TEST(HolsterSelection, ScrollOverAnEmptyHolsterSelectsNothing) {
    EquipmentRig rig({.holsterSize = 3});
    auto& selected = rig.Holster().SelectedSlot;
    // Starting away from slot 0 would expose a search that falls back to the first slot when it
    // finds nothing.
    selected.Set(2);
    rig.world.StepSeconds(0.35f);
    rig.player->ScrollValue.Set(-0.3f);
    rig.world.Step();
    EXPECT_EQ(selected.Get(), 2);
    EXPECT_EQ(rig.selection->CurrentScrollIndex(), 0);
}

TEST(HolsterSelection, AWeaponPutIntoTheHolsterIsTakenOut) {
    HolsterRig rig;
    rig.world.StepSeconds(0.3f);
    const auto arrived = rig.Make("Rifle");
    // The rifle lands in slot 0, the first free one, which is already selected. The index never
    // changes, so the new content alone must bring the weapon out.
    ASSERT_TRUE(rig.Holster().AddItem(arrived));
    EXPECT_EQ(rig.Holster().SelectedSlot.Get(), 0);
    rig.world.Step(2);
    EXPECT_EQ(rig.player->EquippedItem.Get(), arrived);
}

TEST(HolsterSelection, ADropAsksForBareHandsAtOnce) {
    HolsterRig rig;
    rig.selection->TrySelectSlot(1);
    rig.world.Step(2);
    // Accepts each drop, so the test sees only how the equipment answers a successful one.
    rig.player->DropItem.SetTryer([](const std::shared_ptr<Item>&) { return true; });
    ASSERT_TRUE(rig.player->DropItem.Try(rig.pistol));
    EXPECT_EQ(rig.player->EquippedItem.Get(), nullptr);
    rig.world.Step();
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
}

}  // namespace
