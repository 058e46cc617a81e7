#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/Entity.h"
#include "world/DamageInfo.h"
#include "world/Hitbox.h"
#include "world/WorldTypes.h"

using engine::GameObject;
using engine::testing::World;

namespace {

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
    hidden->SetActive(false);
    auto* leg = world.CreateObject("Leg", root)->AddComponent<Varkon::Hitbox>();

    world.Step();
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

    Varkon::DamageInfo hit(-10.0f, nullptr, nullptr);
    head->TakeDamage(hit);
    head->SetEnabled(false);
    head->TakeDamage(hit);
    head->SetEnabled(true);
    entity->Health.Set(0.0f);
    head->TakeDamage(hit);
    EXPECT_EQ(vitals.deltas, (std::vector<float>{-25.0f})) << "disabled hitboxes and dead actors take nothing";
}
