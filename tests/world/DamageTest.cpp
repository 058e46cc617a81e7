/*
 * Checks what happens to damage on its way through an actor: the resistance found for each kind,
 * delivery to a target, and what follows when health reaches zero. The two tests with a World put
 * an Entity and the component under test on one root object, then step once so that they are
 * running. Delivery is judged by the Delta values a target records as well as by the returned
 * flag. Damage is written as a negative Delta.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/testing/World.h"
#include "framework/actors/Entity.h"
#include "world/DamageInfo.h"
#include "world/DamageResistance.h"
#include "world/EntityDamageDealer.h"
#include "world/EntityDeathHandler.h"
#include "world/IDamageable.h"
#include "world/WorldTypes.h"

using engine::GameObject;
using engine::testing::World;
using Varkon::DamageInfo;
using Varkon::DamageType;

namespace {

// Something that can be hit, recording what reached it.
struct Target : engine::Behaviour, Varkon::IDamageable {
    std::vector<float> taken;
    void TakeDamage(DamageInfo damageInfo) override { taken.push_back(damageInfo.Delta); }
};

// Has no behaviour of its own, so the death test can tell an ordinary listed behaviour, which is
// disabled, from a listed animator, which is destroyed.
struct Plain : engine::Behaviour {};

}  // namespace

TEST(DamageResistance, EachKindReadsItsOwnEntryAndExplosionsAndFireNone) {
    Varkon::DamageResistance table;
    table.m_GenericResistance = 0.1f;
    table.m_CutResistance = 0.2f;
    table.m_HitResistance = 0.3f;
    table.m_StabResistance = 0.4f;
    table.m_BulletResistance = 0.5f;
    // Each field holds a different value, so a lookup reading the wrong entry shows up. The cast
    // of 42 is a kind the table has no entry for, and it must read as 0 like Explosion and Fire.
    const std::pair<DamageType, float> cases[] = {
        {DamageType::Generic, 0.1f}, {DamageType::Cut, 0.2f},       {DamageType::Hit, 0.3f},
        {DamageType::Stab, 0.4f},    {DamageType::Bullet, 0.5f},    {DamageType::Explosion, 0.0f},
        {DamageType::Fire, 0.0f},    {static_cast<DamageType>(42), 0.0f},
    };
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(table.GetDamageResistance(DamageInfo(-1.0f, type, nullptr, nullptr)), expected)
            << "type " << static_cast<int>(type);
    }
}

TEST(EntityDamageDealer, DeliversToTheGivenTargetOrTheHitObjectFromTheActorsFirstFrame) {
    Varkon::RegisterWorldTypes();
    World world;
    GameObject* root = world.CreateObject("Shooter");
    auto* shooter = root->AddComponent<Varkon::Entity>();
    root->AddComponent<Varkon::EntityDamageDealer>();
    auto* wall = world.CreateObject("Wall")->AddComponent<Target>();
    auto* crate = world.CreateObject("Crate")->AddComponent<Target>();
    engine::Transform* rock = world.CreateObject("Rock")->GetTransform();
    int told = 0;
    shooter->DealDamage.AddListener([&told](const DamageInfo&, const engine::Ref<Varkon::IDamageable>&) { ++told; });

    const DamageInfo atWall(-5.0f, nullptr, wall->GetTransform());
    EXPECT_FALSE(shooter->DealDamage.Try(atWall, nullptr)) << "no approver before the first frame";
    EXPECT_TRUE(wall->taken.empty());
    // The dealer can approve only from the first frame on, so every row below depends on this
    // step.
    world.Step();

    // Here wall and crate are the complete lists expected after one hit; an empty list means
    // nothing reached that target.
    struct Case {
        DamageInfo hit;
        Varkon::IDamageable* given;
        bool delivered;
        std::vector<float> wall, crate;
        const char* what;
    };
    const Case cases[] = {
        {DamageInfo(-1.0f, nullptr, wall->GetTransform()), crate, true, {}, {-1.0f}, "the given target wins"},
        {DamageInfo(-2.0f, nullptr, wall->GetTransform()), nullptr, true, {-2.0f}, {}, "found on the hit object"},
        {DamageInfo(-3.0f, nullptr, rock), nullptr, false, {}, {}, "nothing damageable there"},
        {DamageInfo(-4.0f, nullptr, nullptr), nullptr, false, {}, {}, "no hit object and no target"},
    };
    for (const Case& c : cases) {
        // Rows must not see each other's hits: without the clearing, crate would still hold -1 in
        // the second row, which expects it empty.
        wall->taken.clear();
        crate->taken.clear();
        const int toldBefore = told;
        EXPECT_EQ(shooter->DealDamage.Try(c.hit, engine::Ref<Varkon::IDamageable>(c.given)), c.delivered) << c.what;
        EXPECT_EQ(wall->taken, c.wall) << c.what;
        EXPECT_EQ(crate->taken, c.crate) << c.what;
        EXPECT_EQ(told - toldBefore, c.delivered ? 1 : 0) << c.what << ": listeners hear only of deliveries";
    }
}

TEST(EntityDeathHandler, AtZeroHealthSwitchesPartsOffSendsDeathAndDestroysTheActorLater) {
    Varkon::RegisterWorldTypes();
    World world;
    GameObject* root = world.CreateObject("Zombie");
    auto* entity = root->AddComponent<Varkon::Entity>();
    auto* handler = root->AddComponent<Varkon::EntityDeathHandler>();
    GameObject* halo = world.CreateObject("Halo", root);
    auto* brain = root->AddComponent<Plain>();
    auto* animator = root->AddComponent<engine::Animator>();
    auto* body = root->AddComponent<engine::BoxCollider>();
    handler->m_ObjectsToDisable = {halo};
    // The null entry must cost one warning and must not stop the entries around it from being
    // handled.
    handler->m_BehavioursToDisable = {brain, animator, nullptr};
    handler->m_CollidersToDisable = {body};
    handler->m_Animator = animator;
    handler->m_DestroyTimer = 1.0f;
    int deaths = 0;
    entity->Death.AddListener([&deaths] { ++deaths; });
    world.Step();

    // A Ref can still be asked about an object after its destruction, which the raw pointer can't.
    const engine::Ref<engine::Animator> animatorRef(animator);
    engine::LogCapture log;
    // Death is handled inside this call: the asserts up to the next step hold with no frame in
    // between.
    entity->Health.Set(0.0f);
    EXPECT_FALSE(halo->IsActiveSelf());
    EXPECT_FALSE(brain->IsEnabled());
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "a behaviour reference was found null"), 1u);
    world.Step();
    EXPECT_FALSE(animatorRef.IsAlive()) << "an animator in the list is destroyed";

    const engine::Ref<Varkon::Entity> alive(entity);
    // One step and 0.8 s stay below the 1 s timer; the further 0.3 s takes the total past 1.1 s.
    world.StepSeconds(0.8f);
    EXPECT_TRUE(alive.IsAlive());
    world.StepSeconds(0.3f);
    EXPECT_FALSE(alive.IsAlive()) << "destroyed m_DestroyTimer seconds after death";
}
