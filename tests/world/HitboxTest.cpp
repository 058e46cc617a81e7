/*
 * Checks how a body part turns hits into health changes, pushes, events and impact sounds. Small
 * recorders sit at both ends: one answers the actor's ChangeHealth and sees the scaled amounts,
 * the other listens to a hitbox's events and sees the amounts as dealt. Comparing the two lists
 * shows what was scaled, refused or merely announced. Impact sounds are tested twice, with a
 * handmade collision report and with a real fall onto the ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include "framework/actors/Entity.h"
#include "world/DamageInfo.h"
#include "world/Hitbox.h"
#include "world/TriggerHitbox.h"
#include "world/WorldTypes.h"

using engine::GameObject;
using engine::Vec3;
using engine::testing::World;

namespace {

// Accepts each change but leaves the actor's health alone, so a test using it has to set health
// itself.
struct Vitals {
    std::vector<float> deltas;
    bool Try_ChangeHealth(const Varkon::DamageInfo& d) {
        deltas.push_back(d.Delta);
        return true;
    }
};

}  // namespace

TEST(Hitbox, ActorCollectsItsActiveHitboxesWhenItStarts) {
    Varkon::RegisterWorldTypes();
    World world;
    GameObject* root = world.CreateObject("Actor");
    auto* entity = root->AddComponent<Varkon::Entity>();
    auto* head = world.CreateObject("Head", root)->AddComponent<Varkon::Hitbox>();
    GameObject* hidden = world.CreateObject("Hidden", root);
    hidden->AddComponent<Varkon::Hitbox>();
    // Switched off before the first step, because that is when the actor gathers its hitboxes.
    hidden->SetActive(false);
    auto* leg = world.CreateObject("Leg", root)->AddComponent<Varkon::Hitbox>();

    world.Step();
    // Asserted, not just expected, since the next lines index into the list. The order is that of
    // creation: Head, then Leg.
    ASSERT_EQ(entity->Hitboxes.size(), 2u);
    EXPECT_EQ(entity->Hitboxes[0].Get(), head);
    EXPECT_EQ(entity->Hitboxes[1].Get(), leg);
}

TEST(Hitbox, ScalesDamageAndPassesItToTheActorWhileEnabledAndAlive) {
    Varkon::RegisterWorldTypes();
    World world;
    GameObject* root = world.CreateObject("Actor");
    auto* entity = root->AddComponent<Varkon::Entity>();
    auto* head = world.CreateObject("Head", root)->AddComponent<Varkon::Hitbox>();
    head->m_DamageMultiplier = 2.5f;
    Vitals vitals;
    entity->ChangeHealth.SetTryer([&vitals](const Varkon::DamageInfo& d) { return vitals.Try_ChangeHealth(d); });

    // The same hit is dealt three times: to an enabled hitbox of a living actor, to a disabled
    // one, and to an enabled one whose actor has no health. Only the first gets through, as -10 *
    // 2.5 = -25.
    Varkon::DamageInfo hit(-10.0f, nullptr, nullptr);
    head->TakeDamage(hit);
    head->SetEnabled(false);
    // Disabling a component doesn't prevent a direct call, so the hitbox has to refuse the hit
    // itself.
    head->TakeDamage(hit);
    head->SetEnabled(true);
    entity->Health.Set(0.0f);
    head->TakeDamage(hit);
    EXPECT_EQ(vitals.deltas, (std::vector<float>{-25.0f})) << "disabled hitboxes and dead actors take nothing";
}

namespace {

// An actor whose health follows every change it is asked for (clamped at 0), counting the asks.
struct SimpleActor {
    Varkon::Entity* entity = nullptr;
    // Deltas as the actor receives them, after the hitbox's multiplier.
    std::vector<float> asked;

    explicit SimpleActor(GameObject* root) : entity(root->AddComponent<Varkon::Entity>()) {
        // The tryer keeps this object's address, so a SimpleActor must not be copied or moved
        // after construction; a copy's list would stay empty while the original was written to.
        entity->ChangeHealth.SetTryer([this](const Varkon::DamageInfo& d) {
            asked.push_back(d.Delta);
            entity->Health.Set(std::max(0.0f, entity->Health.Get() + d.Delta));
            return true;
        });
    }
};

// What a hitbox's two designer events were raised with.
struct EventLog {
    std::vector<float> records;
    std::vector<float> simple;
    // The two overloads differ because the simple event has another name in each hitbox type. Both
    // append to the same lists, so one log can watch several hitboxes at once.
    void Listen(Varkon::Hitbox& h) {
        h.m_OnDamageEvent.AddListener([this](const Varkon::DamageInfo& d) { records.push_back(d.Delta); });
        h.m_OnDamageEventSimple.AddListener([this](const float& v) { simple.push_back(v); });
    }
    void Listen(Varkon::TriggerHitbox& h) {
        h.m_OnDamageEvent.AddListener([this](const Varkon::DamageInfo& d) { records.push_back(d.Delta); });
        h.m_OnSimpleDamageEvent.AddListener([this](const float& v) { simple.push_back(v); });
    }
};

// Gives the tests the collision report a hitbox receives from the physics step.
struct ProbeHitbox : Varkon::Hitbox {
    using Hitbox::OnCollisionEnter;
};

}  // namespace

TEST(Hitbox, EventsSeeTheHitAsDealtWhileTheActorGetsItScaled) {
    Varkon::RegisterWorldTypes();
    World world;
    SimpleActor actor(world.CreateObject("Actor"));
    auto* head = world.CreateObject("Head", actor.entity->GetGameObject())->AddComponent<Varkon::Hitbox>();
    // With a multiplier of 2 the two sides differ visibly: listeners get -10, the actor is asked
    // for -20, and its health goes from 100 to 80.
    head->m_DamageMultiplier = 2.0f;
    EventLog events;
    events.Listen(*head);

    head->TakeDamage(Varkon::DamageInfo(-10.0f, nullptr, nullptr));
    EXPECT_EQ(events.records, (std::vector<float>{-10.0f}));
    EXPECT_EQ(events.simple, (std::vector<float>{-10.0f}));
    EXPECT_EQ(actor.asked, (std::vector<float>{-20.0f}));
    EXPECT_FLOAT_EQ(actor.entity->Health.Get(), 80.0f);
}

TEST(Hitbox, KillingHitAndLaterHitsPushTheBodyPartOfTheDeadActor) {
    Varkon::RegisterWorldTypes();
    World world;
    SimpleActor actor(world.CreateObject("Actor"));
    // Low enough for one hit to kill: -10 * 2 = -20, and 15 - 20 is clamped to 0.
    actor.entity->Health.Set(15.0f);
    GameObject* arm = world.CreateObject("Arm", actor.entity->GetGameObject());
    arm->AddComponent<engine::SphereCollider>();
    auto* body = arm->AddComponent<engine::Rigidbody>();
    // Without gravity, the pushes alone account for the body's velocity.
    body->SetUseGravity(false);
    auto* hitbox = arm->AddComponent<Varkon::Hitbox>();
    hitbox->m_DamageMultiplier = 2.0f;
    ASSERT_EQ(hitbox->GetRigidbody(), body);

    // Hit at the body's centre, so the push is straight, with no spin.
    const Varkon::DamageInfo hit(-10.0f, Vec3::Zero(), Vec3(1.0f, 0.0f, 0.0f), 3.0f, nullptr, nullptr);
    hitbox->TakeDamage(hit);
    // The velocity is read only after physics has run, so that the push has taken effect.
    world.StepSeconds(0.05f);
    EXPECT_EQ(actor.entity->Health.Get(), 0.0f);
    EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-3f) << "the killing hit pushes, health being read after the change";

    // The actor is dead now, so this hit skips the health request but still pushes: each hit adds
    // 3 along x, giving 3 and then 6.
    hitbox->TakeDamage(hit);
    world.StepSeconds(0.05f);
    EXPECT_EQ(actor.asked.size(), 1u) << "the dead actor is not asked again";
    EXPECT_NEAR(body->GetVelocity().x, 6.0f, 1e-3f) << "later hits keep pushing";
}

TEST(Hitbox, DamageThatIsNotAFiniteNumberIsPassedToNobody) {
    Varkon::RegisterWorldTypes();
    World world;
    SimpleActor actor(world.CreateObject("Actor"));
    GameObject* part = world.CreateObject("Part", actor.entity->GetGameObject());
    auto* hitbox = part->AddComponent<Varkon::Hitbox>();
    auto* trigger = part->AddComponent<Varkon::TriggerHitbox>();
    EventLog events;
    events.Listen(*hitbox);
    events.Listen(*trigger);

    engine::LogCapture log;
    // A NaN let through would kill the actor here: std::max(0.0f, NaN) returns its first argument,
    // 0. Three values go to two hitboxes, hence six warnings, and the check has to come before the
    // events because listeners must hear nothing either.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        hitbox->TakeDamage(Varkon::DamageInfo(bad, nullptr, nullptr));
        trigger->TakeDamage(Varkon::DamageInfo(bad, nullptr, nullptr));
    }
    EXPECT_TRUE(events.records.empty());
    EXPECT_TRUE(events.simple.empty());
    EXPECT_TRUE(actor.asked.empty());
    EXPECT_EQ(actor.entity->Health.Get(), 100.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a finite number"), 6u);
}

TEST(Hitbox, WithoutAnActorItOnlyRaisesItsEvents) {
    Varkon::RegisterWorldTypes();
    World world;
    // Capturing starts before the hitbox is added, so the warning is counted whether it comes at
    // creation or at the first lookup.
    engine::LogCapture log;
    auto* lone = world.CreateObject("Lone")->AddComponent<Varkon::Hitbox>();
    EXPECT_EQ(lone->ParentEntity(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no actor above it"), 1u);
    EventLog events;
    events.Listen(*lone);
    lone->TakeDamage(Varkon::DamageInfo(-5.0f, nullptr, nullptr));
    EXPECT_EQ(events.records, (std::vector<float>{-5.0f}));
    EXPECT_EQ(events.simple, (std::vector<float>{-5.0f}));
}

TEST(TriggerHitbox, RaisesItsEventsOnAnActorsObjectAndNeverChangesHealth) {
    Varkon::RegisterWorldTypes();
    World world;
    SimpleActor actor(world.CreateObject("Actor"));
    // The trigger sits on the living actor's own object, where a route to its health would be easy
    // to find, and still the actor is never asked.
    auto* trigger = actor.entity->GetGameObject()->AddComponent<Varkon::TriggerHitbox>();
    EventLog events;
    events.Listen(*trigger);
    trigger->TakeDamage(Varkon::DamageInfo(-25.0f, nullptr, nullptr));
    EXPECT_EQ(events.records, (std::vector<float>{-25.0f}));
    EXPECT_EQ(events.simple, (std::vector<float>{-25.0f}));
    EXPECT_TRUE(actor.asked.empty());
    EXPECT_EQ(actor.entity->Health.Get(), 100.0f);
}

TEST(Hitbox, ImpactSoundNeedsADynamicBodyAndASpeedAboveRootFive) {
    Varkon::RegisterWorldTypes();
    World world;
    struct Case {
        bool body;
        bool kinematic;
        float speed;
        bool sounds;
    };
    // The limit itself, about 2.236, stays silent and a speed 0.1 % higher sounds. The last two
    // rows are far above the limit, so only the kinematic or absent body can explain their
    // silence.
    const Case cases[] = {
        {true, false, std::sqrt(5.0f), false},
        {true, false, std::sqrt(5.0f) * 1.001f, true},
        {true, true, 10.0f, false},
        {false, false, 10.0f, false},
    };
    engine::LogCapture log;  // these parts belong to no actor
    for (const Case& c : cases) {
        GameObject* go = world.CreateObject("Part");
        go->AddComponent<engine::SphereCollider>();
        if (c.body) go->AddComponent<engine::Rigidbody>()->SetIsKinematic(c.kinematic);
        // Added after the rigidbody, so the body is already there when the hitbox is created. The
        // report carries nothing but a relative velocity, which is all these rows vary in it.
        auto* hitbox = go->AddComponent<ProbeHitbox>();
        engine::CollisionInfo collision;
        collision.relativeVelocity = Vec3(0.0f, c.speed, 0.0f);
        hitbox->OnCollisionEnter(collision);
        EXPECT_EQ(hitbox->HitboxImpact(), c.sounds)
            << "body " << c.body << ", kinematic " << c.kinematic << ", speed " << c.speed;
    }
}

TEST(Hitbox, ABodyPartSoundsOnItsFirstHardLandingOfEachLife) {
    Varkon::RegisterWorldTypes();
    World world;
    GameObject* ground = world.CreateObject("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    // The box is 1 high, so a centre at y = -0.5 puts its top at y = 0.
    ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
    SimpleActor actor(world.CreateObject("Actor"));
    GameObject* arm = world.CreateObject("Arm", actor.entity->GetGameObject());
    // With a radius of 0.2 the sphere's underside starts at 1.8 and falls 1.8 m. Under ordinary
    // gravity that takes about 0.6 s, so the check at 0.3 s comes in mid-air and the one at 1.8 s
    // after landing.
    arm->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    arm->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    auto* body = arm->AddComponent<engine::Rigidbody>();
    auto* hitbox = arm->AddComponent<Varkon::Hitbox>();

    world.StepSeconds(0.3f);
    EXPECT_FALSE(hitbox->HitboxImpact()) << "still falling";
    world.StepSeconds(1.5f);
    EXPECT_TRUE(hitbox->HitboxImpact()) << "landed at about 6 m/s";

    // Takes effect during the send, with no step needed before the flag reads false again.
    actor.entity->Respawn.Send();
    EXPECT_FALSE(hitbox->HitboxImpact()) << "the respawn re-arms it";
    arm->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    // The landed body is put back at rest at the same height, so that the second fall repeats the
    // first; 1.8 s equals the 0.3 s and 1.5 s of the first life.
    body->SetVelocity(Vec3::Zero());
    world.StepSeconds(1.8f);
    EXPECT_TRUE(hitbox->HitboxImpact());
}
