/*
 * Tests how health and stamina answer to damage, healing, landings, running, jumping and the
 * passing of time. A change enters through the entity's ChangeHealth, DealDamage or FallImpact, or
 * through the player's Run and Jump; the vitals on the same object judge it, and the result is
 * read back from Health or Stamina. Time passes only when the world is stepped, so a test that
 * never steps sees no regeneration between a change and its check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "framework/actors/Entity.h"
#include "framework/actors/Player.h"
#include "player/EntityVitals.h"
#include "player/GenericVitals.h"
#include "player/PlayerVitals.h"
#include "tests/player/MovementWorld.h"
#include "world/DamageInfo.h"
#include "world/EntityDamageDealer.h"
#include "world/Hitbox.h"
#include "world/WorldTypes.h"

using engine::GameObject;
using engine::Vec3;
using engine::testing::World;
using Varkon::DamageInfo;
using Varkon::DamageType;

namespace {

// A negative delta is damage, a positive one healing. The change names no source and no hit
// object.
DamageInfo Change(float delta, DamageType type = DamageType::Generic) {
    return DamageInfo(delta, type, nullptr, nullptr);
}

// An actor with vitals of type V.
template <class V>
struct Actor {
    Varkon::Entity* entity = nullptr;
    V* vitals = nullptr;

    // Holds plain pointers and frees nothing, so the object stays in the world after the Actor
    // goes out of scope.
    Actor(World& world, const char* name) {
        GameObject* root = world.CreateObject(name);
        entity = root->AddComponent<Varkon::Entity>();
        vitals = root->AddComponent<V>();
    }
    float Health() const { return entity->Health.Get(); }
};

}  // namespace

TEST(GenericVitals, JudgesEachHealthChange) {
    World world;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float health;
        float delta;
        DamageType type;
        bool allowed;
        float after;
        const char* what;
    };
    // A bullet of 30 against a resistance of 0.1 takes 30 * 0.9 = 27 and leaves 73; 99.5 + 10
    // stops at 100 and still counts as allowed.
    const Case cases[] = {
        {100.0f, -30.0f, DamageType::Bullet, true, 73.0f, "bullet damage less the bullet resistance"},
        {100.0f, -30.0f, DamageType::Fire, true, 70.0f, "nothing resists fire"},
        {100.0f, 5.0f, DamageType::Generic, false, 100.0f, "no healing at full health"},
        {99.5f, 10.0f, DamageType::Generic, true, 100.0f, "healing is clamped, not refused"},
        {20.0f, -50.0f, DamageType::Explosion, true, 0.0f, "damage is clamped at 0"},
        {0.0f, -10.0f, DamageType::Generic, false, 0.0f, "the dead take no damage"},
        {0.0f, 10.0f, DamageType::Generic, false, 0.0f, "the dead are not healed"},
        {50.0f, nan, DamageType::Generic, false, 50.0f, "NaN is refused"},
        {50.0f, -inf, DamageType::Generic, false, 50.0f, "an infinite hit is refused"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        // A new actor for each case keeps one case's health and listener out of the next.
        Actor<Varkon::GenericVitals> actor(world, "Actor");
        actor.vitals->m_DamageResistance.m_BulletResistance = 0.1f;
        actor.entity->Health.Set(c.health);
        // A refused change must also stay silent, so the listener is counted as well as the
        // result.
        int told = 0;
        actor.entity->ChangeHealth.AddListener([&told](const DamageInfo&) { ++told; });
        EXPECT_EQ(actor.entity->ChangeHealth.Try(Change(c.delta, c.type)), c.allowed) << c.what;
        EXPECT_NEAR(actor.Health(), c.after, 1e-4f) << c.what;
        EXPECT_EQ(told, c.allowed ? 1 : 0) << c.what;
    }
    // One warning for the NaN and one for the infinite hit; the other refusals do not log it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a finite number"), 2u);
}

TEST(GenericVitals, AHitboxMultiplierReachesHealthThroughTheDealerAndTheResistance) {
    Varkon::RegisterWorldTypes();
    World world;
    Actor<Varkon::GenericVitals> target(world, "Target");
    target.vitals->m_DamageResistance.m_BulletResistance = 0.2f;
    // The hitbox sits on a child of the target and the shot names only that child's transform, so
    // both the multiplier and the target have to be found from there.
    auto* head = world.CreateObject("Head", target.entity->GetGameObject())->AddComponent<Varkon::Hitbox>();
    head->m_DamageMultiplier = 2.0f;
    GameObject* shooterRoot = world.CreateObject("Shooter");
    auto* shooter = shooterRoot->AddComponent<Varkon::Entity>();
    shooterRoot->AddComponent<Varkon::EntityDamageDealer>();
    world.Step();

    DamageInfo shot(-10.0f, DamageType::Bullet, nullptr, head->GetTransform());
    shot.Source = shooter;
    EXPECT_TRUE(shooter->DealDamage.Try(shot, nullptr));
    // The hitbox makes 10 into 20 and the resistance lets 16 of it through, which leaves 84.
    EXPECT_NEAR(target.Health(), 100.0f - 10.0f * 2.0f * (1.0f - 0.2f), 1e-4f);
}

TEST(GenericVitals, RegeneratesAfterThePauseUpToFullButNeverRevives) {
    World world;
    Actor<Varkon::GenericVitals> actor(world, "Actor");  // pause 2 s, 10 per second
    // Without resistance the hit takes exactly 30, and the figures below all start from 70.
    actor.vitals->m_DamageResistance.m_GenericResistance = 0.0f;
    world.Step();
    ASSERT_TRUE(actor.entity->ChangeHealth.Try(Change(-30.0f)));

    world.StepSeconds(1.9f);
    EXPECT_EQ(actor.Health(), 70.0f) << "paused";
    // Now 2.9 s after the hit: 0.9 s past the pause at 10 per second gives 9. The tolerance leaves
    // room for whole frames.
    world.StepSeconds(1.0f);
    EXPECT_NEAR(actor.Health(), 79.0f, 0.5f) << "about 0.9 s of regeneration";
    // By 5.9 s regeneration would have given 39, more than the missing 30, so the health must stop
    // at exactly 100.
    world.StepSeconds(3.0f);
    EXPECT_EQ(actor.Health(), 100.0f);

    ASSERT_TRUE(actor.entity->ChangeHealth.Try(Change(-200.0f)));
    // Three seconds longer than the pause, enough to give a living actor 30.
    world.StepSeconds(5.0f);
    EXPECT_EQ(actor.Health(), 0.0f);
}

TEST(EntityVitals, ALandingCostsHealthInProportionToItsSpeed) {
    World world;
    Actor<Varkon::EntityVitals> actor(world, "Actor");  // generic resistance 0.1
    struct Case {
        float speed;
        float fatal;
        bool enabled;
        float after;
    };
    // A speed of 12 against a fatal 30 is 40 damage, of which the resistance lets 36 through. 11.9
    // is just too slow to hurt, and a fatal speed of zero or less turns the damage off.
    const Case cases[] = {
        {11.9f, 30.0f, true, 100.0f},  {12.0f, 30.0f, true, 100.0f - 40.0f * 0.9f},
        {30.0f, 30.0f, true, 10.0f},   {20.0f, 30.0f, false, 100.0f},
        {20.0f, 0.0f, true, 100.0f},   {20.0f, -5.0f, true, 100.0f},
    };
    for (const Case& c : cases) {
        actor.entity->Health.Set(100.0f);
        actor.vitals->m_FallDamage.FatalFallSpeed = c.fatal;
        actor.vitals->m_FallDamage.Enabled = c.enabled;
        actor.entity->FallImpact.Send(c.speed);
        EXPECT_NEAR(actor.Health(), c.after, 1e-4f)
            << "speed " << c.speed << ", fatal " << c.fatal << ", on " << c.enabled;
    }
}

TEST(PlayerVitals, RunningAndJumpingDrainStaminaWhichRegeneratesAfterAPause) {
    World world;
    GameObject* root = world.CreateObject("Player");
    auto* player = root->AddComponent<Varkon::Player>();
    auto* vitals = root->AddComponent<Varkon::PlayerVitals>();
    world.Step();
    ASSERT_EQ(player->Stamina.Get(), 100.0f);

    player->Run.ForceStart();
    // Sixty steps make one second, so the two runs of 60 leave about 76.
    world.Step(60);
    EXPECT_NEAR(player->Stamina.Get(), 88.0f, 1e-3f) << "12 per second of running";
    world.Step(60);
    player->Run.ForceStop();
    const float afterRun = player->Stamina.Get();
    EXPECT_FLOAT_EQ(vitals->NextAllowedStaminaRegen(), engine::Time::time() + 3.0f);

    world.StepSeconds(2.9f);
    EXPECT_EQ(player->Stamina.Get(), afterRun) << "paused for 3 s after the last drop";
    // 3.5 s after the last drop, so 0.5 s of regeneration.
    world.StepSeconds(0.6f);
    EXPECT_NEAR(player->Stamina.Get(), afterRun + 25.0f * 0.5f, 0.5f) << "then 25 per second";

    struct Case {
        float before;
        float after;
    };
    // A jump costs 10, cut short at 0 when only 5 is left, and starts the pause again either way.
    for (const Case c : {Case{50.0f, 40.0f}, Case{5.0f, 0.0f}}) {
        player->Stamina.Set(c.before);
        player->Jump.ForceStart();
        player->Jump.ForceStop();
        EXPECT_EQ(player->Stamina.Get(), c.after) << "a jump from " << c.before;
        EXPECT_FLOAT_EQ(vitals->NextAllowedStaminaRegen(), engine::Time::time() + 3.0f);
    }
}

// The real movement on the capsule mover, in the movement fixture map.
using FallDamage = testsupport::MovementRangeTest;

TEST_F(FallDamage, APlayerDroppedFromFiveMetresIsHurtAndFromOneIsNot) {
    auto* vitals = player->GetGameObject()->AddComponent<Varkon::PlayerVitals>();
    // The heights are chosen for this gravity: the landing speed is about sqrt(2 * 20 * height),
    // 6.3 m/s from 1 m and 14.1 m/s from 5 m, on either side of the smallest speed that hurts.
    ASSERT_EQ(movement->Gravity(), 20.0f);
    std::vector<float> landings;
    player->FallImpact.AddListener([&landings](const float& speed) { landings.push_back(speed); });
    const float resistance = vitals->m_DamageResistance.m_GenericResistance;

    struct Case {
        float height;
        bool hurt;
    };
    for (const Case c : {Case{1.0f, false}, Case{5.0f, true}}) {
        player->Health.Set(100.0f);
        landings.clear();
        Teleport(Position() + Vec3(0.0f, c.height, 0.0f));
        // The 5 m fall lasts about 0.7 s. A much longer wait would let regeneration blur the
        // health checked below.
        world.StepSeconds(1.5f);
        ASSERT_EQ(landings.size(), 1u) << "from " << c.height << " m";
        const float speed = landings[0];
        EXPECT_EQ(speed >= vitals->m_FallDamage.MinFallSpeed, c.hurt) << "landing at " << speed << " m/s";
        const float expected = c.hurt ? 100.0f - 100.0f * speed / 30.0f * (1.0f - resistance) : 100.0f;
        EXPECT_NEAR(player->Health.Get(), expected, 1e-3f) << "from " << c.height << " m at " << speed << " m/s";
    }
}
