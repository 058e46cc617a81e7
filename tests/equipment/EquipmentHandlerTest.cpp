/*
 * Drives the equipment host through a rig with a player, a holster, bare hands and test weapons,
 * and checks registration, attaching, use, spread, sounds, aim, catalogue picks and allocation.
 * Calls go to the host directly, through the player's activities or through the Utils::Equip
 * event, and TestWeapon counts what reaches the item. Time passes by stepping the rig's world, so
 * delays are checked by stepping to just before and just after they end. Building a rig already
 * runs two frames. With the holster selection present, bare hands are out by then; tests that need
 * nothing attached leave it out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "framework/events/Utils.h"
#include "game/MEquipmentItem.h"
#include "tests/equipment/EquipmentRig.h"
#include "tests/support/AllocationCount.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vec3;
using equipment_test::EquipmentRig;
using equipment_test::RigOptions;
using equipment_test::TestWeapon;
using Varkon::Equipment::DelayedSound;

namespace {

TEST(EquipmentRegistration, RegistersByItemIdAndLeavesOutWhatTheDatabaseLacks) {
    // The capture starts before the rig is built, because the warnings are logged while the host
    // registers its items.
    LogCapture log;
    // The third weapon repeats the first one's item and the fourth names an item outside the
    // database. The first Pistol keeps id 1001, so the lookup gives weapon 0 and not weapon 2.
    EquipmentRig rig({.weapons = {"Pistol", "Rifle", "Pistol", "Crossbow"}});
    EXPECT_EQ(rig.host->GetEquipmentItem(1001), rig.Weapon(0));
    EXPECT_EQ(rig.host->GetEquipmentItem(1002), rig.Weapon(1));
    // Id 0 finds the bare hands although nothing is registered under it, so a result from
    // GetEquipmentItem does not prove registration; ContainsEquipmentItem does.
    EXPECT_EQ(rig.host->GetEquipmentItem(0), rig.hands);
    EXPECT_FALSE(rig.host->ContainsEquipmentItem(0));
    EXPECT_EQ(log.Count(LogLevel::Warning, "multiple equipment items that correspond to the same item under 'Equipment'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Crossbow', which is not in the item database"), 1u);
    // Every item is initialised and hidden, registered or not; only bare hands are out.
    for (TestWeapon* weapon : rig.weapons) {
        EXPECT_EQ(weapon->EHandler(), rig.host);
        EXPECT_FALSE(weapon->GetGameObject()->IsActiveSelf());
    }
    EXPECT_TRUE(rig.hands->GetGameObject()->IsActiveSelf());
}

TEST(EquipmentAttach, ShowsOnlyTheAttachedItemAndFallsBackToBareHands) {
    LogCapture log;
    EquipmentRig rig;
    // No frame is stepped here: the swap of visible items happens within the call, even though the
    // take-out time has yet to run.
    rig.host->EquipItem(rig.Make("Pistol"));
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(0));
    EXPECT_TRUE(rig.Weapon(0)->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(rig.hands->GetGameObject()->IsActiveSelf());

    // Known to the database but not to this host: bare hands, with a warning.
    rig.host->EquipItem(rig.Make("Shotgun"));
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
    EXPECT_FALSE(rig.Weapon(0)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning, "corresponds to the item 'Shotgun'"), 1u);

    rig.host->EquipItem(nullptr);
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
    EXPECT_EQ(rig.host->Item(), nullptr);
}

TEST(EquipmentUse, BeforeAnyAttachGoesToBareHands) {
    // Without the selection nobody asks for bare hands at the start. The host still reports them
    // as its item while the player's active item is null, and a use in that state must reach them.
    EquipmentRig rig({.selection = false});
    ASSERT_EQ(rig.player->ActiveEquipmentItem.Get().Get(), nullptr) << "nothing may be attached yet";
    EXPECT_EQ(rig.host->EquipmentItem(), rig.hands);
    // The first tap raises the arms (no punch), as bare hands do.
    EXPECT_FALSE(rig.host->TryUse(false, 0));
    EXPECT_TRUE(rig.hands->ArmsAreVisible());
}

TEST(EquipmentUse, IsRefusedForTheTakeOutTimeAndThePutAwayTime) {
    EquipmentRig rig;
    TestWeapon* pistol = rig.Weapon(0);
    rig.host->EquipItem(rig.Make("Pistol"));
    // The default take-out time is 0.6 s. The tries come at 0.3 s, 0.55 s and 0.65 s, so the last
    // two close in on the limit from both sides.
    rig.world.StepSeconds(0.3f);
    EXPECT_FALSE(rig.host->TryUse(false, 0));
    rig.world.StepSeconds(0.25f);
    EXPECT_FALSE(rig.host->TryUse(false, 0));
    rig.world.StepSeconds(0.1f);
    EXPECT_TRUE(rig.host->TryUse(false, 0));
    EXPECT_EQ(pistol->usesOnce, 1);

    // Putting away clears the host's item at once and refuses use and aim, but the model stays
    // active.
    rig.host->UnequipItem();
    EXPECT_FALSE(rig.host->TryUse(false, 0));
    EXPECT_FALSE(rig.host->TryStartAim());
    EXPECT_EQ(rig.host->Item(), nullptr);
    EXPECT_TRUE(pistol->GetGameObject()->IsActiveSelf()) << "the put-away animation still plays";
}

// The streak ends twice the time between uses after the last use, at most 0.3 s after it.
TEST(EquipmentUse, StreakEndsAfterTwiceTheTimeBetweenUsesCappedAtAThirdOfASecond) {
    struct Case {
        float timeBetweenUses;
        float streakGap;
    };
    // Twice 0.1 s is 0.2 s, below the cap; twice 0.5 s would be 1.0 s, so the cap of 0.3 s
    // applies.
    for (const Case c : {Case{0.1f, 0.2f}, Case{0.5f, 0.3f}}) {
        SCOPED_TRACE(c.timeBetweenUses);
        EquipmentRig rig;
        TestWeapon* pistol = rig.Weapon(0);
        pistol->SetTimeBetweenUses(c.timeBetweenUses);
        rig.Attach(rig.Make("Pistol"));
        // TestWeapon does not check its time between uses, so a second use one frame later is
        // accepted. The two make one streak: two uses, but a single OnUseStart.
        ASSERT_TRUE(rig.host->TryUse(true, 0));
        rig.world.Step();
        ASSERT_TRUE(rig.host->TryUse(true, 0));
        EXPECT_EQ(rig.host->ContinuouslyUsedTimes(), 2);
        EXPECT_EQ(pistol->useStarts, 1);

        // Two frames short of the gap the streak must still be running; three more frames end one
        // frame past it. The margin keeps frame rounding from deciding the result.
        rig.world.StepSeconds(c.streakGap - 2.0f * rig.world.FrameTime());
        EXPECT_TRUE(rig.host->UsingItem.Active());
        rig.world.Step(3);
        EXPECT_FALSE(rig.host->UsingItem.Active());
        EXPECT_EQ(pistol->useEnds, 1);
        EXPECT_EQ(rig.host->ContinuouslyUsedTimes(), 0);
    }
}

TEST(EquipmentUse, RaysFollowTheAnchorAndTheItemsRayCount) {
    EquipmentRig rig;
    TestWeapon* pistol = rig.Weapon(0);
    engine::Transform* anchor = rig.world.CreateObject("Muzzle")->GetTransform();
    anchor->SetPosition({1.0f, 2.0f, 3.0f});
    // Turning the anchor makes its forward differ from that of the unturned host, so rays taken
    // from the wrong transform would fail the check.
    anchor->SetEulerAngles({0.0f, 90.0f, 0.0f});
    rig.host->SetItemUseTransform(anchor);
    // A zero factor removes the random tilt, so the direction can be compared exactly with the
    // anchor's forward.
    pistol->spreadMod = 0.0f;
    pistol->raysAmount = 0;  // counts as one
    rig.Attach(rig.Make("Pistol"));
    ASSERT_TRUE(rig.host->TryUse(false, 0));
    ASSERT_EQ(pistol->lastRays.size(), 1u);
    EXPECT_NEAR((pistol->lastRays[0].origin - Vec3{1.0f, 2.0f, 3.0f}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((pistol->lastRays[0].direction - anchor->Forward()).Magnitude(), 0.0f, 1e-5f);
}

// Movement state, aim and the item's own factor multiply; the first active state of jump, run,
// crouch, prone and walk counts.
TEST(EquipmentSpread, ComposesTheMovementStateTheAimAndTheItemsFactor) {
    EquipmentRig rig;
    rig.host->SetUseRaySpread({.JumpSpreadMod = 3.0f, .RunSpreadMod = 2.0f, .CrouchSpreadMod = 0.5f, .ProneSpreadMod = 0.25f,
                               .WalkSpreadMod = 1.5f, .AimSpreadMod = 0.1f});
    Varkon::Player& p = *rig.player;
    struct Case {
        std::vector<Varkon::Activity<>*> active;
        float spread;
    };
    // With jump, run and aim active, the jump's 3.0 wins over the run's 2.0 and is multiplied by
    // the aim's 0.1, giving 0.3. With no state active the factor is 1.
    const std::vector<Case> cases = {
        {{}, 1.0f},          {{&p.Walk}, 1.5f},           {{&p.Prone, &p.Walk}, 0.25f},
        {{&p.Crouch}, 0.5f}, {{&p.Run, &p.Crouch}, 2.0f}, {{&p.Jump, &p.Run, &p.Aim}, 0.3f},
        {{&p.Aim}, 0.1f},
    };
    for (const Case& c : cases) {
        for (Varkon::Activity<>* a : c.active) a->ForceStart();
        EXPECT_FLOAT_EQ(rig.host->MovementSpreadMod(&p), c.spread);
        // Each case stops what it started, so no activity carries over into the next one.
        for (Varkon::Activity<>* a : c.active) a->ForceStop();
    }
    EXPECT_FLOAT_EQ(rig.host->MovementSpreadMod(nullptr), 1.0f);

    // A spread of s degrees turns each ray by at most s about each of two axes, and fills that cone.
    p.Jump.ForceStart();
    p.Aim.ForceStart();
    std::vector<engine::Ray> rays;
    rig.host->GenerateItemUseRays(&p, rig.host->GetTransform(), 400, 4.0f, rays);
    ASSERT_EQ(rays.size(), 400u);
    // Jump 3.0 times aim 0.1 times the item's 4.0 gives 1.2 degrees about each axis. Both tilts at
    // their limit combine to about 1.2 times the square root of 2, or 1.7 degrees, which is the
    // upper check. The lower check wants some ray beyond 0.96 degrees, so rays bunched near the
    // centre fail.
    const float bound = 3.0f * 0.1f * 4.0f;
    float widest = 0.0f;
    for (const engine::Ray& ray : rays) {
        // Rounding can push the dot product of two unit vectors slightly above 1, where acos gives
        // NaN; the clamp prevents that.
        const float angle = std::acos(engine::Mathf::Clamp(Vec3::Dot(ray.direction, Vec3::Forward()), -1.0f, 1.0f)) * 57.29578f;
        widest = std::max(widest, angle);
    }
    EXPECT_LE(widest, bound * std::sqrt(2.0f) + 1e-3f);
    EXPECT_GT(widest, bound * 0.8f);
}

// Four delayed sounds with one silent clip each. The bank owns the clips, while the entries hold
// plain pointers to them; growing the vector moves the owners but not the clips, so the pointers
// stay valid.
struct SoundBank {
    SoundBank() {
        for (int i = 0; i < 4; ++i) {
            clips.push_back(std::make_unique<engine::AudioClip>("clip", 1, 8000, std::vector<int16_t>(80, 0)));
            entries[i].Sound.m_Clips.Add(clips.back().get());
        }
    }
    // Each sound has a single clip, so index 0 as the last clip played means that it has played.
    bool Played(int i) const { return entries[i].Sound.m_LastClipPlayed == 0; }
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    DelayedSound entries[4];
};

TEST(EquipmentSounds, DueSoundsPlayInOneFrameAndTheRestKeepTheirOrder) {
    EquipmentRig rig;
    SoundBank bank;
    bank.entries[0].Delay = 0.5f;
    bank.entries[1].Delay = 0.05f;
    bank.entries[2].Delay = 0.05f;
    bank.entries[3].Delay = 0.2f;
    rig.host->PlayDelayedSounds(bank.entries);
    // The two entries of 0.05 s lie next to each other in the queue and are both due by 0.07 s, so
    // removing one must not skip the other. Those of 0.5 s and 0.2 s stay in the order they were
    // queued, not sorted by delay.
    rig.world.StepSeconds(0.07f);
    EXPECT_TRUE(bank.Played(1));
    EXPECT_TRUE(bank.Played(2));
    EXPECT_FALSE(bank.Played(0));
    EXPECT_FALSE(bank.Played(3));
    ASSERT_EQ(rig.host->QueuedSounds().size(), 2u);
    // Comparing addresses works because a queued sound refers to the caller's entry instead of a
    // copy.
    EXPECT_EQ(&rig.host->QueuedSounds()[0].Entry(), &bank.entries[0]);
    EXPECT_EQ(&rig.host->QueuedSounds()[1].Entry(), &bank.entries[3]);
}

TEST(EquipmentSounds, AnItemChangeDropsTheQueue) {
    EquipmentRig rig;
    SoundBank bank;
    bank.entries[0].Delay = 0.1f;
    rig.host->PlayDelayedSound(bank.entries[0]);
    rig.host->EquipItem(rig.Make("Rifle"));
    // Well past the 0.1 s delay, so the sound would have played had the change of item left it
    // queued.
    rig.world.StepSeconds(0.3f);
    EXPECT_FALSE(bank.Played(0));
    EXPECT_TRUE(rig.host->QueuedSounds().empty());
}

TEST(EquipmentAim, NeedsGroundUnlessTheItemAimsAirborneAndStopsOnLeavingIt) {
    EquipmentRig rig;
    // The weapon points at this info, so changes show without attaching again; the airborne switch
    // further down relies on that too.
    rig.InfoOf(0).Aiming.Enabled = true;
    rig.InfoOf(0).Aiming.AimMovementSpeedMod = 0.5f;
    rig.InfoOf(0).General.MovementSpeedMod = 0.8f;
    rig.Attach(rig.Make("Pistol"));

    rig.player->IsGrounded.Set(false);
    EXPECT_FALSE(rig.host->TryStartAim());
    rig.player->IsGrounded.Set(true);
    ASSERT_TRUE(rig.player->Aim.TryStart());
    EXPECT_FLOAT_EQ(rig.player->MovementSpeedFactor.Get(), 0.8f * 0.5f);

    // Leaving the ground ends the aim within this call, with no frame between, and the speed
    // factor goes from 0.4 back to the item's own 0.8.
    rig.player->IsGrounded.Set(false);
    EXPECT_FALSE(rig.player->Aim.Active());
    EXPECT_FLOAT_EQ(rig.player->MovementSpeedFactor.Get(), 0.8f);

    rig.InfoOf(0).Aiming.AimWhileAirborne = true;
    rig.world.Step();
    EXPECT_TRUE(rig.host->TryStartAim());
}

// Every call returns the same static entry with a new name, so use the result before calling again
// and do not keep two at once.
const MEquipmentItem& Entry(const char* item) {
    static MEquipmentItem entry;
    entry.m_Item = item;
    return entry;
}

TEST(EquipmentCatalogue, EquipsIntoTheHolsterWithoutCopiesAndIgnoresUnknownNames) {
    LogCapture log;
    EquipmentRig rig({.selection = false});
    // Picking the same item twice must leave one Rifle in the holster, not two.
    Utils::Equip.Invoke(Entry("Rifle"));
    Utils::Equip.Invoke(Entry("Rifle"));
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));
    EXPECT_EQ(rig.player->ActiveEquipmentItem.Get().Get(), rig.Weapon(1));
    EXPECT_EQ(rig.Holster().GetItemCount("Rifle"), 1);
    EXPECT_EQ(rig.Holster().GetPositionOfItem(rig.host->Item().get()), 0) << "the later pick replaces the earlier";

    Utils::Equip.Invoke(Entry("Laser"));
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Laser', which is not in the item database"), 1u);
}

// The pick arrives in the holster, and the holster selection equips what arrives there; the
// weapon already in the hands is not put away and taken out again for it.
TEST(EquipmentCatalogue, APickIsTakenOutOnceWhileTheHolsterSelectionFollows) {
    EquipmentRig rig;
    rig.world.StepSeconds(0.5f);  // past the time the selection ignores new holster items
    std::vector<bool> equipped;
    // Records each change in order: putting the rifle away and taking it out again would show as
    // true, false, true instead of a single true.
    rig.Weapon(1)->Events().OnEquipped.AddListener([&equipped](const bool& on) { equipped.push_back(on); });
    Utils::Equip.Invoke(Entry("Rifle"));
    rig.world.StepSeconds(1.5f);
    EXPECT_EQ(equipped, std::vector<bool>{true});
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));
    EXPECT_EQ(rig.player->EquippedItem.Get(), rig.host->Item());
    EXPECT_EQ(rig.Holster().SelectedSlot.Get(), rig.Holster().GetPositionOfItem(rig.host->Item().get()));
}

// A pick puts away what the hands held first, as any change of item does: an item left equipped
// would go on answering the player's events (a jump, a run) on the new item's animator.
TEST(EquipmentCatalogue, APickPutsAwayWhatTheHandsHeld) {
    EquipmentRig rig({.selection = false});
    std::vector<bool> pistol;
    std::vector<bool> hands;
    rig.Weapon(0)->Events().OnEquipped.AddListener([&pistol](const bool& on) { pistol.push_back(on); });
    rig.hands->Events().OnEquipped.AddListener([&hands](const bool& on) { hands.push_back(on); });
    // Nothing is attached at the start of a rig without the selection, so bare hands are equipped
    // explicitly; only then do they have something to be put away from.
    rig.host->EquipItem(nullptr);  // bare hands
    Utils::Equip.Invoke(Entry("Pistol"));
    Utils::Equip.Invoke(Entry("Rifle"));
    EXPECT_EQ(hands, (std::vector<bool>{true, false}));
    EXPECT_EQ(pistol, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.host->EquipmentItem(), rig.Weapon(1));
}

TEST(EquipmentCatalogue, ADisabledHostNoLongerListens) {
    EquipmentRig rig({.selection = false});
    // The pick goes out while the host is disabled and must be lost, not kept for later: after
    // enabling again, one new pick gives exactly one Rifle.
    rig.host->SetEnabled(false);
    Utils::Equip.Invoke(Entry("Rifle"));
    EXPECT_EQ(rig.Holster().GetItemCount("Rifle"), 0);
    rig.host->SetEnabled(true);
    Utils::Equip.Invoke(Entry("Rifle"));
    EXPECT_EQ(rig.Holster().GetItemCount("Rifle"), 1);
}

TEST(EquipmentAllocation, AUseStreakWithQueuedSoundsAllocatesNothingPerFrame) {
    EquipmentRig rig;
    SoundBank bank;
    TestWeapon* pistol = rig.Weapon(0);
    pistol->raysAmount = 8;
    rig.Attach(rig.Make("Pistol"));
    // Warm up: every list has reached its working size.
    for (int i = 0; i < 30; ++i) {
        rig.player->UseItem.Try(true, 0);
        rig.host->PlayDelayedSound(bank.entries[i % 4]);
        rig.world.Step();
    }
    const auto before = testsupport::Allocations();
    for (int i = 0; i < 60; ++i) {
        rig.player->UseItem.Try(true, 0);
        rig.host->PlayDelayedSound(bank.entries[i % 4]);
        rig.world.Step();
    }
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    // Guards against an empty measurement. With at most one use per try, the warm-up gives no more
    // than 30, so a count above 60 means that over 30 of the measured frames used the weapon.
    EXPECT_GT(pistol->usesContinuously, 60);
}

}  // namespace
