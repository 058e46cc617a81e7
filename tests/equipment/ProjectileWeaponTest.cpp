/*
 * Fires, empties and reloads a projectile weapon in simulated time and compares what a rig
 * recorded with expected frames and ammunition counts. A test edits the weapon's info first, then
 * moves it into a GunRig, equips rounds, reserve and fire mode, and holds the trigger or steps the
 * world. Requests go straight to the rig's host, through HoldTrigger, or through the player's
 * UseItem and Reload. Shots fall on frames rather than on exact times, so timing bounds often
 * allow an interval plus some frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/equipment/GunRig.h"
#include "tests/support/AllocationCount.h"

using namespace gun_test;

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Absorbs float rounding when game times are subtracted. It is far smaller than a frame, so it
// cannot hide a shot that comes one frame early or late.
constexpr float Eps = 1e-4f;

// Treats the modes as bit flags and combines them by OR, so a mode listed twice changes nothing
// and an empty list gives 0.
int Modes(std::initializer_list<FireMode> modes) {
    int bits = 0;
    for (FireMode m : modes) bits |= static_cast<int>(m);
    return bits;
}

// Each gap between consecutive shots lies in (interval, interval + one frame]: every shot leaves
// at the first frame after its interval.
void ExpectFirstFrameAfterEachInterval(const std::vector<float>& times, float interval, const char* what) {
    // Starts at the second shot, so fewer than two times check nothing; callers therefore check
    // the number of shots as well.
    for (size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        EXPECT_GT(gap, interval - Eps) << what << ", shot " << i;
        EXPECT_LE(gap, interval + Frame + Eps) << what << ", shot " << i;
    }
}

// When, after `start`, the magazine grew.
struct RoundArrivals {
    float start;
    // Last count seen. It must start at the equipped count, or the first notice could pass for an
    // arriving round.
    int magazine;
    std::vector<float> times;
    void OnAmmo(const Varkon::Equipment::ProjectileWeapon::AmmoInfo& ammo) {
        // A shot only lowers the stored count. A rise of several rounds at once is logged as one
        // arrival, so times match rounds only when these come singly.
        if (ammo.CurrentInMagazine > magazine) times.push_back(engine::Time::time() - start);
        magazine = ammo.CurrentInMagazine;
    }
};

}  // namespace

TEST(ProjectileWeapon, SemiAutoFiresSingleRequestsAtTheFirstFrameAfterEachIntervalAndNoContinuousOnes) {
    GunRig rig(StillGunInfo(Modes({FireMode::SemiAuto}), 30));
    rig.Equip(30, 0, FireMode::SemiAuto);

    // The continuous requests come first and must leave all 30 rounds, so the single requests
    // below start from an untouched weapon.
    rig.HoldTrigger(1.0f, true);
    EXPECT_TRUE(rig.shotTimes.empty()) << "continuous requests fire only in full auto";
    EXPECT_EQ(rig.Magazine(), 30);

    rig.HoldTrigger(1.0f);
    // 0.22 s is 13.2 frames, so a shot leaves every 14th frame: frames 0, 14, 28, 42 and 56 of 60
    // give five.
    ASSERT_EQ(rig.shotTimes.size(), 5u) << "one shot per 14 frames of 1/60 s over one second";
    ExpectFirstFrameAfterEachInterval(rig.shotTimes, 0.22f, "semi-automatic");
    EXPECT_EQ(rig.Magazine(), 25);
}

TEST(ProjectileWeapon, FullAutoAt450RoundsPerMinuteFires7Or8RoundsASecondWhateverTheRequest) {
    for (const bool continuously : {false, true}) {
        GunRig rig(StillGunInfo(Modes({FireMode::SemiAuto, FireMode::FullAuto}), 30));
        rig.Equip(30, 0, FireMode::FullAuto);
        rig.HoldTrigger(1.0f, continuously);
        // 60 / 450 s is exactly 8 frames, so clock rounding decides whether a shot leaves on the
        // 8th frame or the 9th. Gaps of 8 frames give eight shots a second (frames 0 to 56), gaps
        // of 9 give seven.
        const size_t shots = rig.shotTimes.size();
        EXPECT_TRUE(shots == 7 || shots == 8) << shots << " shots, continuously " << continuously;
        ExpectFirstFrameAfterEachInterval(rig.shotTimes, 60.0f / 450.0f, "full auto");
        EXPECT_EQ(rig.Magazine(), 30 - static_cast<int>(shots));
    }
}

TEST(ProjectileWeapon, ABurstFiresItsRoundsAtTheIntervalsPausesAndStopsWhenTheMagazineEmpties) {
    GunRig rig(StillGunInfo(Modes({FireMode::Burst}), 30));
    rig.Equip(30, 0, FireMode::Burst);
    rig.HoldTrigger(1.0f);
    // The second burst starts about 0.65 s after the first and is over before 0.9 s; a third could
    // start only near 1.3 s, after the trigger is let go.
    ASSERT_EQ(rig.shotTimes.size(), 6u) << "two bursts of three within one second";
    const float start = rig.shotTimes[0];
    for (int i = 1; i < 3; ++i) {
        // No frame of slack here: 0.1 s is 6 whole frames, so the shots must fall 6 and 12 frames
        // after the first.
        EXPECT_NEAR(rig.shotTimes[i] - start, 0.1f * static_cast<float>(i), Eps) << "burst shot " << i;
    }
    // Shot 3 opens the second burst. The 0.65 s count from the first shot of the burst before, not
    // from its last.
    const float nextBurst = rig.shotTimes[3] - start;
    EXPECT_GT(nextBurst, 0.65f - Eps) << "the next burst waits out the burst and its pause";
    EXPECT_LE(nextBurst, 0.65f + Frame + Eps);
    EXPECT_EQ(rig.Magazine(), 24);

    GunRig few(StillGunInfo(Modes({FireMode::Burst}), 30));
    few.Equip(4, 0, FireMode::Burst);
    // Four rounds make one full burst and one round of the next. Two seconds also leave time for a
    // third burst, which must find nothing to fire.
    few.HoldTrigger(2.0f);
    EXPECT_EQ(few.shotTimes.size(), 4u) << "the second burst stops after the last round";
    EXPECT_EQ(few.Magazine(), 0);
}

TEST(ProjectileWeapon, DryFiresOnSafetyAndOnAnEmptyMagazineButNotForContinuousRequestsOrWhileReloading) {
    struct Case {
        const char* name;
        FireMode mode;
        int rounds;
        bool continuously;
        bool reloading;
        int dryFires;
    };
    const Case cases[] = {
        {"safety with a full magazine", FireMode::Safety, 30, false, false, 1},
        {"empty, a single request", FireMode::SemiAuto, 0, false, false, 1},
        {"empty, a continuous request", FireMode::FullAuto, 0, true, false, 0},
        {"empty while reloading", FireMode::SemiAuto, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        auto info = StillGunInfo(Modes({FireMode::Safety, FireMode::SemiAuto, FireMode::FullAuto}), 30);
        info->Shooting.HasDryFireAnim = true;
        GunRig rig(std::move(info));
        rig.Equip(c.rounds, 0, c.mode);
        int dryFires = 0;
        // TryUse returns false in every case, so only this count tells a dry fire from a silent
        // refusal.
        rig.gun->DryFire.AddListener([&dryFires] { ++dryFires; });
        if (c.reloading) {
            // An activity does not start without a start tryer, so one that agrees is installed
            // first. This activates the player's Reload; the host's TryStartReload is not called
            // here.
            rig.player->Reload.SetStartTryer([] { return true; });
            rig.player->Reload.TryStart();
        }
        EXPECT_FALSE(rig.host->TryUse(c.continuously, 0)) << c.name;
        EXPECT_EQ(dryFires, c.dryFires) << c.name;
        EXPECT_TRUE(rig.shotTimes.empty()) << c.name;
        EXPECT_EQ(rig.Magazine(), c.rounds) << c.name;
    }
}

TEST(ProjectileWeapon, EquippingKeepsAtMostAFullMagazineAndMovesTheRestToTheReserve) {
    struct Case {
        int rounds, magazine, reserve;
    };
    // 40 rounds exceed the magazine of 30, so 10 go to the reserve; 12 fit and leave it at 0; a
    // negative count becomes 0.
    for (const Case c : {Case{40, 30, 10}, Case{12, 12, 0}, Case{-5, 0, 0}}) {
        GunRig rig(StillGunInfo(Modes({FireMode::SemiAuto}), 30));
        rig.Equip(c.rounds, 0, FireMode::SemiAuto);
        EXPECT_EQ(rig.Magazine(), c.magazine) << c.rounds << " rounds";
        EXPECT_EQ(rig.Reserve(), c.reserve) << c.rounds << " rounds";
        EXPECT_EQ(rig.item->GetProperty("Ammo")->Integer(), c.magazine) << "the magazine is stored in the item";
        EXPECT_EQ(rig.gun->CurrentAmmoInfo.Get().ToString(),
                  "Ammo In Mag: " + std::to_string(c.magazine) + ". Total Ammo: " + std::to_string(c.reserve));
    }
}

TEST(ProjectileWeapon, AWeaponHeldOutsideEveryContainerCountsItsRoundsAndNeverGoesBelowEmpty) {
    auto info = StillGunInfo(Modes({FireMode::FullAuto}), 30);
    info->Reloading.ReloadDuration = 1.0f;
    GunRig rig(std::move(info));
    rig.Equip(5, 0, FireMode::FullAuto, false);
    // Five rounds last about 0.6 s, so requests go on long after the magazine is empty and the
    // count must stay at 0.
    rig.HoldTrigger(2.0f, true);
    EXPECT_EQ(rig.shotTimes.size(), 5u) << "the fifth round was the last";
    EXPECT_EQ(rig.Magazine(), 0);
    EXPECT_EQ(rig.item->GetProperty("Ammo")->Integer(), 0);
    EXPECT_FALSE(rig.gun->CanBeUsed());

    // The ammunition is added after equipping, so the reserve is right only if the weapon follows
    // later inventory changes. The empty magazine then takes 30 of the 40 rounds.
    rig.inventory->AddItem("Rifle Ammo", 40, Varkon::Items::ItemContainerFlags::Storage);
    EXPECT_EQ(rig.Reserve(), 40) << "the reserve is heard of through the inventory";
    ASSERT_TRUE(rig.host->TryStartReload());
    rig.ReloadToTheEnd();
    EXPECT_EQ(rig.Magazine(), 30) << "a full magazine, no more";
    EXPECT_EQ(rig.Reserve(), 10);
}

TEST(ProjectileWeapon, AOnceReloadFillsWhatTheReserveHasAfterItsDurationAndIsRefusedWhenThereIsNothingToDo) {
    auto info = StillGunInfo(Modes({FireMode::SemiAuto}), 30);
    GunRig rig(std::move(info));
    rig.Equip(5, 12, FireMode::SemiAuto);
    int reloadEvents = 0;
    // Counts notices whatever their value, so a start and a stop give 2; the refused second
    // TryStartReload must add none.
    rig.gun->Events().OnReload.AddListener([&reloadEvents](const bool&) { ++reloadEvents; });
    ASSERT_TRUE(rig.host->TryStartReload());
    EXPECT_FALSE(rig.host->TryStartReload()) << "a reload is already running";
    const float took = rig.ReloadToTheEnd();
    EXPECT_GE(took, 2.5f - Eps);
    EXPECT_LE(took, 2.5f + 2.0f * Frame + Eps);
    // There is room for 25 rounds but the reserve holds only 12, so 5 + 12 = 17.
    EXPECT_EQ(rig.Magazine(), 17);
    EXPECT_EQ(rig.Reserve(), 0);
    EXPECT_EQ(reloadEvents, 2) << "raised at the start and at the stop";

    // Its sounds are queued once: the progress checks after the start do not begin it again.
    auto withSounds = StillGunInfo(Modes({FireMode::SemiAuto}), 30);
    withSounds->Reloading.ReloadSounds.resize(2);
    // Both delays are far longer than the three frames stepped below, so both sounds must still be
    // waiting when the queue is counted. A reload begun again would queue more than two.
    withSounds->Reloading.ReloadSounds[0].Delay = 0.4f;
    withSounds->Reloading.ReloadSounds[1].Delay = 1.6f;
    GunRig sounding(std::move(withSounds));
    sounding.Equip(5, 12, FireMode::SemiAuto);
    ASSERT_TRUE(sounding.host->TryStartReload());
    for (int frame = 0; frame < 3; ++frame) {
        sounding.World().Step();
        EXPECT_FALSE(sounding.host->IsDoneReloading());
    }
    EXPECT_EQ(sounding.host->QueuedSounds().size(), 2u);

    struct Refusal {
        const char* name;
        int rounds, reserve;
    };
    for (const Refusal r : {Refusal{"a full magazine", 30, 10}, Refusal{"an empty reserve", 5, 0}}) {
        GunRig other(StillGunInfo(Modes({FireMode::SemiAuto}), 30));
        other.Equip(r.rounds, r.reserve, FireMode::SemiAuto);
        EXPECT_FALSE(other.host->TryStartReload()) << r.name;
    }
}

TEST(ProjectileWeapon, AProgressiveReloadMovesOneRoundPerLoopAndEndsAfterItsEndAnimation) {
    struct Case {
        const char* name;
        int rounds, reserve;
        bool emptyReload;
        std::vector<float> arrivals;
        float end;
    };
    // Times count from the start of the reload. With 3 of 6 rounds in, three loops follow the
    // start phase: 0.5 + 0.6 = 1.1, then 1.7 and 2.3, and the end phase closes at 2.7. The empty
    // reload uses its own duration of 1.0 s, and with the reserve spent neither a loop nor an end
    // phase follows.
    const Case cases[] = {
        {"three rounds: start 0.5, loops of 0.6, end 0.4", 3, 10, false, {1.1f, 1.7f, 2.3f}, 2.7f},
        {"an empty reload round by round with one round to add ends with it", 0, 1, true, {1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        auto info = StillGunInfo(Modes({FireMode::SemiAuto}), 6);
        Varkon::Equipment::ProjectileWeaponInfo::ReloadingInfo& reloading = info->Reloading;
        reloading.ReloadType = ReloadType::Progressive;
        reloading.ReloadStartDuration = 0.5f;
        reloading.ReloadDuration = 0.6f;
        reloading.ReloadEndDuration = 0.4f;
        reloading.HasEmptyReload = c.emptyReload;
        reloading.EmptyReloadDuration = 1.0f;
        reloading.ProgressiveEmptyReload = true;
        GunRig rig(std::move(info), "Shotgun");
        rig.Equip(c.rounds, c.reserve, FireMode::SemiAuto);
        // Seeded with the equipped count after Equip, so only reloaded rounds are logged. No frame
        // passes before TryStartReload, so the stored start is also the start of the reload.
        RoundArrivals rounds{engine::Time::time(), c.rounds, {}};
        rig.gun->CurrentAmmoInfo.AddChangeListener({&rounds, &RoundArrivals::OnAmmo});
        const std::vector<float>& arrivals = rounds.times;
        ASSERT_TRUE(rig.host->TryStartReload()) << c.name;
        const float took = rig.ReloadToTheEnd();
        ASSERT_EQ(arrivals.size(), c.arrivals.size()) << c.name;
        // Each phase ends at the first frame at or after its time, which the game clock's float
        // reading may put one frame late: allow a frame per phase passed.
        for (size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_GE(arrivals[i], c.arrivals[i] - Eps) << c.name << ", round " << i;
            // Round 0 has passed two phases, the start and one loop, hence i + 2 frames; each
            // later round adds one loop.
            EXPECT_LE(arrivals[i], c.arrivals[i] + static_cast<float>(i + 2) * Frame + Eps) << c.name << ", round " << i;
        }
        EXPECT_GE(took, c.end - Eps) << c.name;
        EXPECT_LE(took, c.end + static_cast<float>(c.arrivals.size() + 2) * Frame + Eps) << c.name;
        EXPECT_EQ(rig.Magazine(), c.rounds + static_cast<int>(c.arrivals.size())) << c.name;
    }
}

TEST(ProjectileWeapon, ZeroDesignerValuesNeitherDivideByZeroNorLockTheWeapon) {
    using Info = GunInfo;
    struct Case {
        const char* name;
        FireMode mode;
        std::function<void(Info&)> set;
        size_t leastShots, mostShots;
    };
    // The last two numbers bound the shots in one held second. 7 to 8 is the ordinary full auto
    // rate, so in those cases the zero must not change the rate of fire.
    const Case cases[] = {
        {"a magazine of no size without ammunition reads the curves at the streak's start", FireMode::FullAuto,
         [](Info& i) {
             i.Shooting.MagazineSize = 0;
             i.Shooting.EnableAmmo = false;
             i.Projectile.RaySpread = 1.0f;
         },
         7, 8},
        {"0 rounds per minute keeps the last time between shots", FireMode::FullAuto,
         [](Info& i) { i.Shooting.RoundsPerMinute = 0; }, 2, 5},
        {"a burst of no length fires nothing", FireMode::Burst, [](Info& i) { i.Shooting.BurstLength = 0; }, 0, 0},
        {"a range of 0 hits nothing", FireMode::FullAuto, [](Info& i) { i.Projectile.RayImpact.m_MaxDistance = 0.0f; },
         7, 8},
        {"no rays count as one", FireMode::FullAuto, [](Info& i) { i.Projectile.RayCount = 0; }, 7, 8},
    };
    for (const Case& c : cases) {
        // -1 sets every bit, so each case can choose its mode without a mask of its own.
        auto info = StillGunInfo(-1, 30);
        c.set(*info);
        GunRig rig(std::move(info));
        rig.Wall({0.0f, 1.6f, 5.5f}, {4.0f, 4.0f, 1.0f});
        rig.Equip(30, 0, c.mode);
        // Continuous requests fire only in full auto, so the burst case needs single ones;
        // otherwise its zero shots would prove nothing about the burst length.
        rig.HoldTrigger(1.0f, c.mode == FireMode::FullAuto);
        EXPECT_GE(rig.shotTimes.size(), c.leastShots) << c.name;
        EXPECT_LE(rig.shotTimes.size(), c.mostShots) << c.name;
        EXPECT_TRUE(std::isfinite(rig.gun->GetTimeBetweenUses()) && rig.gun->GetTimeBetweenUses() > 0.0f) << c.name;
        const auto& projectile = rig.gun->Projectile();
        EXPECT_FLOAT_EQ(rig.gun->GetUseRaySpreadMod(), projectile.RaySpread * projectile.SpreadOverTime.Evaluate(0.0f))
            << c.name;
        EXPECT_EQ(rig.gun->GetUseRaysAmount(), 1) << c.name;
        // A division by zero would show up here as infinity or NaN. Without hits the list may be
        // empty, and then nothing is checked.
        for (const auto& d : rig.damage.attempts) EXPECT_TRUE(std::isfinite(d.Delta) && std::isfinite(d.HitImpulse)) << c.name;
        // One test of the sum is enough, because a NaN or infinite coordinate keeps the sum from
        // being finite.
        for (const auto& p : rig.lastPoints) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z)) << c.name;
    }
}

TEST(ProjectileWeapon, AHeldFireButtonReloadsAnEmptyMagazineByItself035sAfterTheLastShot) {
    for (const bool continuously : {false, true}) {
        GunRig rig(StillGunInfo(Modes({FireMode::SemiAuto, FireMode::FullAuto}), 30), "Assault Rifle", true);
        rig.Equip(2, 40, continuously ? FireMode::FullAuto : FireMode::SemiAuto);
        std::vector<float> reloadStarts;
        struct Starts {
            std::vector<float>* times;
            void operator()() const { times->push_back(engine::Time::time()); }
        };
        rig.player->Reload.AddStartListener(Starts{&reloadStarts});
        rig.HoldTrigger(1.5f, continuously);
        ASSERT_EQ(rig.shotTimes.size(), 2u);
        if (continuously) {
            EXPECT_TRUE(reloadStarts.empty()) << "continuous requests on an empty magazine start no reload";
            continue;
        }
        // The button stays held after the reload has begun, yet only one start may be reported.
        // The second shot falls about 0.23 s in, so the reload begins near 0.6 s.
        ASSERT_EQ(reloadStarts.size(), 1u);
        const float wait = reloadStarts[0] - rig.shotTimes.back();
        EXPECT_GT(wait, 0.35f - Eps);
        EXPECT_LE(wait, 0.35f + Frame + Eps);
        // The reload takes 2.5 s and so ends near 3.1 s, well before the 4.1 s reached here. It
        // moves 30 of the 40 reserve rounds.
        rig.World().StepSeconds(2.6f);
        EXPECT_FALSE(rig.player->Reload.Active()) << "the controller ends the reload when the weapon is done";
        EXPECT_EQ(rig.Magazine(), 30);
        EXPECT_EQ(rig.Reserve(), 10);
    }
}

TEST(ProjectileWeapon, ATapCutsAProgressiveReloadShortAndFiresOnlyWhenTheWeaponAllowsIt) {
    for (const bool canStop : {true, false}) {
        auto info = StillGunInfo(Modes({FireMode::SemiAuto}), 6);
        info->General.CanStopReloading = canStop;
        info->Reloading.ReloadType = ReloadType::Progressive;
        info->Reloading.ReloadStartDuration = 0.5f;
        info->Reloading.ReloadDuration = 0.6f;
        info->Reloading.ReloadEndDuration = 0.4f;
        GunRig rig(std::move(info), "Shotgun", true);
        rig.Equip(3, 10, FireMode::SemiAuto);
        ASSERT_TRUE(rig.player->Reload.TryStart());
        // The first shell arrives at 0.5 + 0.6 = 1.1 s and the second at 1.7 s, so exactly one is
        // in at 1.2 s.
        rig.World().StepSeconds(1.2f);
        ASSERT_EQ(rig.Magazine(), 4) << "one shell is in";

        EXPECT_EQ(rig.player->UseItem.Try(false, 0), canStop) << "can stop " << canStop;
        EXPECT_EQ(rig.player->Reload.Active(), !canStop);
        EXPECT_EQ(rig.shotTimes.size(), canStop ? 1u : 0u);
        rig.World().StepSeconds(2.0f);
        // Cut short, 4 shells less the one fired leave 3. Left alone, shells arrive at 1.7 and 2.3
        // s and the end phase is over at 2.7 s, before the 3.2 s reached here.
        EXPECT_EQ(rig.Magazine(), canStop ? 3 : 6) << "a cut reload moves no more shells; a whole one fills up";
        EXPECT_FALSE(rig.player->Reload.Active());
    }
}

TEST(ProjectileWeapon, AHeldTriggerAndItsReloadAllocateNothingOnceWarmedUp) {
    auto info = StillGunInfo(Modes({FireMode::FullAuto}), 30);
    info->Reloading.ReloadDuration = 0.5f;
    // Delayed effects have to wait in queues, so the measured pass covers those as well as the
    // shots.
    info->Shooting.HandlingAudio.emplace_back().Delay = 0.05f;
    info->Shooting.HandlingCamForces.emplace_back().Delay = 0.02f;
    info->Projectile.RayCount = 3;
    GunRig rig(std::move(info), "Assault Rifle", true);
    rig.Wall({0.0f, 1.6f, 20.5f}, {10.0f, 10.0f, 1.0f});
    rig.Equip(30, 120, FireMode::FullAuto);
    ASSERT_TRUE(rig.host->TryUse(true, 0));
    EXPECT_EQ(rig.cameraPhysics->QueuedCamForceCount(), 1u) << "a shot queues its camera kick";
    const auto magazineAndReload = [&rig] {
        // 4.5 s are 270 frames, enough for 30 rounds even at 9 frames a shot.
        rig.HoldTrigger(4.5f, true);
        rig.HoldTrigger(0.4f);  // taps on the empty magazine start its reload
        // Longer than the 0.5 s reload, so it finishes wherever in the taps it began.
        rig.World().StepSeconds(0.6f);
    };
    // The first pass lets reused buffers reach their full size; only the second is held to zero
    // allocations.
    magazineAndReload();
    ASSERT_EQ(rig.Magazine(), 30) << "warm-up: a magazine fired and reloaded";
    ASSERT_EQ(rig.Reserve(), 90);
    // The rig's own records must not allocate during the measurement either: 60 shots fit in 64
    // entries, and 3 * 60 = 180 damage attempts fit in 256.
    rig.shotTimes.reserve(64);
    rig.damage.attempts.reserve(256);

    const long before = testsupport::Allocations();
    magazineAndReload();
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_EQ(rig.Magazine(), 30);
    EXPECT_EQ(rig.Reserve(), 60);
    EXPECT_EQ(rig.damage.attempts.size(), 3u * 60u) << "three rays for each of the two magazines' rounds";
}
