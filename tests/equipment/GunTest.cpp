/*
 * Checks how a gun picks and stores its fire mode, how damage and impulse fall with distance, and
 * how each ray becomes a hit. The tests that fire prepare the settings first, because the rig
 * takes them over and the host registers the gun with them. They then equip an item, fire through
 * the host, and read the damage attempts and ray end points that the rig recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "equipment/GunSettings.h"
#include "tests/equipment/GunRig.h"

using namespace gun_test;
using engine::Vec3;

namespace {

// Plain integers, because the tests join modes into a mask with | and compare them with the
// numbers the gun and the item property return.
constexpr int Safety = static_cast<int>(FireMode::Safety);
constexpr int Semi = static_cast<int>(FireMode::SemiAuto);
constexpr int Burst = static_cast<int>(FireMode::Burst);
constexpr int Full = static_cast<int>(FireMode::FullAuto);

}  // namespace

TEST(Gun, FireModesCycleSafetySemiBurstFullSkippingTheModesTheGunLacks) {
    struct Case {
        const char* name;
        int modes;
        std::vector<int> cycle;  // from the first, each next mode
    };
    // With semi and full, Full wraps past the missing Safety and gives Semi. The value -1 has
    // every bit set and must still step through the four known modes only.
    const Case cases[] = {
        {"every mode", Safety | Semi | Burst | Full, {Safety, Semi, Burst, Full, Safety}},
        {"semi and full", Semi | Full, {Semi, Full, Semi}},
        {"safety and burst", Safety | Burst, {Safety, Burst, Safety}},
        {"all flags", -1, {Full, Safety, Semi}},
        {"semi only stays", Semi, {Semi, Semi}},
    };
    for (const Case& c : cases) {
        GunRig rig(StillGunInfo(c.modes, 30));
        // Each step starts from the table's value and not from the gun's last answer, so one wrong
        // step does not spoil the following ones.
        for (size_t i = 1; i < c.cycle.size(); ++i) {
            EXPECT_EQ(rig.gun->GetNextFireModeIndex(c.cycle[i - 1]), c.cycle[i]) << c.name << ", step " << i;
        }
    }
}

TEST(Gun, ChangingTheFireModeStoresItInTheItemPausesUseAndIsRefusedWithoutAnotherMode) {
    GunRig rig(StillGunInfo(Semi | Full, 30));
    rig.Equip(30, 0, FireMode::SemiAuto);
    ASSERT_TRUE(rig.gun->TryChangeUseMode());
    EXPECT_EQ(rig.gun->SelectedFireMode(), Full);
    EXPECT_EQ(rig.item->GetProperty("Fire Mode")->Integer(), Full) << "the mode travels with the item";
    // At 450 rounds a minute, full auto leaves 60 / 450 = 0.133 s between shots.
    EXPECT_NEAR(rig.gun->GetTimeBetweenUses(), 60.0f / 450.0f, 1e-5f);
    EXPECT_FALSE(rig.gun->TryChangeUseMode()) << "another change within 0.3 s";
    EXPECT_FALSE(rig.host->TryUse(false, 0)) << "and no shot either";
    rig.World().StepSeconds(0.32f);
    EXPECT_TRUE(rig.gun->TryChangeUseMode());
    EXPECT_EQ(rig.gun->SelectedFireMode(), Semi);

    GunRig single(StillGunInfo(Semi, 30));
    single.Equip(30, 0, FireMode::SemiAuto);
    EXPECT_FALSE(single.gun->TryChangeUseMode()) << "semi-automatic only";
    EXPECT_EQ(single.gun->SelectedFireMode(), Semi);

    auto info = StillGunInfo(Semi | Full, 30);
    // The Flare Gun item has no properties at all, so there is no ammo count to read either. The
    // settings do offer two modes, which leaves the missing property as the reason for the
    // refusal.
    info->Shooting.EnableAmmo = false;
    GunRig plain(std::move(info), "Flare Gun");
    plain.Equip(0, 0, FireMode::SemiAuto);
    EXPECT_FALSE(plain.gun->TryChangeUseMode()) << "an item without a fire-mode property";
}

TEST(Gun, DamageAndImpulseFallOffOverTheRange) {
    const Varkon::Equipment::GunSettings::HitscanImpact impact;
    // Each pair is a distance and the value expected for both damage and impulse: the full 15 at
    // zero, half at 120, nothing from 150 on. A negative distance gives the full value.
    const std::tuple<float, float> cases[] = {{0.0f, 15.0f}, {120.0f, 7.5f}, {150.0f, 0.0f}, {300.0f, 0.0f}, {-5.0f, 15.0f}};
    for (const auto& [distance, expected] : cases) {
        EXPECT_NEAR(impact.GetDamageAtDistance(distance), expected, 1e-4f) << "at " << distance;
        EXPECT_NEAR(impact.GetImpulseAtDistance(distance), expected, 1e-4f) << "at " << distance;
    }
}

TEST(Gun, AHitDealsBulletDamageByDistanceAndPushesTheBodyAlongTheRay) {
    for (const float distance : {10.0f, 120.0f}) {
        GunRig rig(StillGunInfo(Semi, 30));
        // The box is 1 thick, so a centre 0.5 beyond `distance` puts its near face exactly at
        // `distance`.
        engine::GameObject* crate = rig.Wall({0.0f, 1.6f, distance + 0.5f}, {4.0f, 4.0f, 1.0f});
        auto* body = crate->AddComponent<engine::Rigidbody>();
        // Without gravity, and with a known mass, the velocity checked at the end comes from the
        // shot alone: an impulse of 7.5 on a mass of 2 gives 3.75.
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        rig.Equip(30, 0, FireMode::SemiAuto);
        ASSERT_TRUE(rig.host->TryUse(false, 0));

        const auto& impact = rig.gun->Projectile().RayImpact;
        const float expected = impact.GetDamageAtDistance(distance);
        ASSERT_EQ(rig.damage.attempts.size(), 1u) << "at " << distance;
        const Varkon::DamageInfo& hit = rig.damage.attempts[0];
        // Delta is a change in health, so damage is negative.
        EXPECT_NEAR(hit.Delta, -expected, 1e-3f) << "at " << distance;
        EXPECT_EQ(hit.DamageType, Varkon::DamageType::Bullet);
        EXPECT_NEAR(hit.HitImpulse, impact.GetImpulseAtDistance(distance), 1e-3f);
        EXPECT_NEAR((hit.HitPoint - Vec3(0.0f, 1.6f, distance)).Magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(hit.HitDirection.z, 1.0f, 1e-5f);
        EXPECT_NEAR(hit.HitNormal.z, -1.0f, 1e-5f);
        EXPECT_EQ(hit.Source.Get(), rig.player);
        EXPECT_EQ(hit.HitObject.Get(), crate->GetTransform());
        ASSERT_EQ(rig.lastPoints.size(), 1u);

        // The push shows in the body's velocity only once the physics has stepped.
        rig.World().Step(3);
        EXPECT_NEAR(body->GetVelocity().z, impact.GetImpulseAtDistance(distance) / 2.0f, 1e-3f) << "at " << distance;
    }
}

TEST(Gun, AShotgunsPelletsSpreadApartAndEachDealsItsOwnHit) {
    auto info = StillGunInfo(Semi, 6);
    info->Projectile.RayCount = 8;
    info->Projectile.RaySpread = 4.0f;
    GunRig rig(std::move(info), "Shotgun");
    // The near face lies at z = 5, and the wall is wide enough to catch every spread pellet.
    rig.Wall({0.0f, 1.6f, 5.5f}, {20.0f, 20.0f, 1.0f});
    rig.Equip(6, 0, FireMode::SemiAuto);
    ASSERT_TRUE(rig.host->TryUse(false, 0));

    ASSERT_EQ(rig.damage.attempts.size(), 8u);
    const float impulse = rig.gun->Projectile().RayImpact.GetImpulseAtDistance(5.0f);
    // Each pellet's hit carries the impulse of all eight. The tolerance is wide because a slanted
    // ray travels a little more than 5 units to the wall.
    for (const auto& pellet : rig.damage.attempts) EXPECT_NEAR(pellet.HitImpulse, impulse * 8.0f, 0.1f);
    ASSERT_EQ(rig.lastPoints.size(), 8u);
    // All pellets end on the same plane, so x and y tell them apart; two equal end points would
    // leave fewer than eight entries.
    std::set<std::tuple<float, float>> spots;
    for (const Vec3& p : rig.lastPoints) {
        EXPECT_NEAR(p.z, 5.0f, 1e-3f);
        spots.emplace(p.x, p.y);
    }
    EXPECT_EQ(spots.size(), 8u) << "each pellet has its own spread";
    EXPECT_EQ(rig.Magazine(), 5) << "one shell for all pellets";

    // Open air: every pellet ends 10 units along its ray.
    rig.World().StepSeconds(0.3f);
    // Empties the log so that the check below sees only the second shot, fired with the wall
    // behind the player.
    rig.damage.attempts.clear();
    rig.player->GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    ASSERT_TRUE(rig.host->TryUse(false, 0));
    EXPECT_TRUE(rig.damage.attempts.empty());
    ASSERT_EQ(rig.lastPoints.size(), 8u);
    for (const Vec3& p : rig.lastPoints) EXPECT_NEAR((p - Vec3(0.0f, 1.6f, 0.0f)).Magnitude(), 10.0f, 1e-3f);
}
