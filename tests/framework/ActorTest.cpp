/*
 * Checks the actor at the root of an object tree and the components that belong to it. One group
 * of checks reads the starting values of a fresh player; another has components look upwards for
 * their actor, keep it, and search again once it is gone. The last one steps the world to see the
 * actor's start reach the components below it in hierarchy order. Small component types defined
 * here serve as probes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/actors/HumanoidComponent.h"
#include "framework/actors/Player.h"
#include "framework/actors/PlayerComponent.h"

using engine::GameObject;
using engine::testing::World;

namespace {

struct StartLog : Varkon::EntityComponent {
    // Borrowed, and written through without a check, so it has to be set before the first step of
    // a world that holds an actor.
    std::vector<std::string>* log = nullptr;
    void OnEntityStart() override { log->push_back(GetName() + (GetGameObject()->IsActiveInHierarchy() ? "" : "(inactive)")); }
};

// Adds nothing of its own; it gives the tests a concrete component through which to look up the
// actor.
struct HumanoidPart : Varkon::HumanoidComponent {};
struct PlayerPart : Varkon::PlayerComponent {};

}  // namespace

TEST(Actor, BusIsCreatedWithTheDocumentedStartingValues) {
    World world;
    auto* player = world.CreateObject("Player")->AddComponent<Varkon::Player>();
    EXPECT_EQ(player->Health.Get(), 100.0f);
    EXPECT_TRUE(player->IsGrounded.Get());
    EXPECT_EQ(player->Velocity.Get(), engine::Vec3::Zero());
    EXPECT_EQ(player->MovementSpeedFactor.Get(), 1.0f);
    EXPECT_EQ(player->EquippedItem.Get(), nullptr);
    EXPECT_FALSE(player->ActiveEquipmentItem.Get().IsAlive());
    EXPECT_FALSE(player->Interact.Get());
    EXPECT_FALSE(player->Run.Active());
    EXPECT_FALSE(player->Pause.Active());
    EXPECT_EQ(player->Stamina.Get(), 100.0f);
    EXPECT_EQ(player->MoveInput.Get(), engine::Vec2::Zero());
    EXPECT_EQ(player->RaycastInfo.Get(), nullptr);
    // Nothing but the player was added to this object, so these two lookups must come back without
    // a live target.
    EXPECT_FALSE(player->Inventory().IsAlive());
    EXPECT_FALSE(player->Camera().IsAlive());
}

TEST(Actor, ComponentsFindTheirActorOnTheirObjectOrTheNearestAncestor) {
    World world;
    GameObject* root = world.CreateObject("Player");
    auto* player = root->AddComponent<Varkon::Player>();
    GameObject* child = world.CreateObject("Arms", root);
    GameObject* grandchild = world.CreateObject("Hand", child);
    // Deactivated before the component is added, so the lookup two levels up is made from an
    // inactive object.
    grandchild->SetActive(false);

    auto* onRoot = root->AddComponent<HumanoidPart>();
    auto* below = grandchild->AddComponent<PlayerPart>();
    EXPECT_EQ(onRoot->Humanoid(), player);
    EXPECT_EQ(onRoot->Entity(), player);
    EXPECT_EQ(below->Player(), player) << "the upward search works from an inactive object";

    // This object has no parent and no actor, so the search ends with null instead of finding the
    // player elsewhere in the world.
    auto* outside = world.CreateObject("Crate")->AddComponent<PlayerPart>();
    EXPECT_EQ(outside->Player(), nullptr);
    EXPECT_EQ(outside->Entity(), nullptr);
}

TEST(Actor, CachedActorIsRefoundAfterTheOldOneIsDestroyed) {
    World world;
    GameObject* root = world.CreateObject("Player");
    auto* first = root->AddComponent<Varkon::Player>();
    GameObject* child = world.CreateObject("Camera", root);
    auto* part = child->AddComponent<PlayerPart>();
    // The first access finds the actor and fills the cache that the following steps test.
    ASSERT_EQ(part->Player(), first);

    // Removes the component but keeps the object, so a new actor can be added in the same place.
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(part->Player(), nullptr);
    auto* second = root->AddComponent<Varkon::Player>();
    EXPECT_EQ(part->Player(), second) << "a search that found nothing is repeated on the next access";
}

TEST(Actor, StartCallsOnEntityStartOnEveryComponentInHierarchyOrderIncludingInactive) {
    World world;
    std::vector<std::string> log;
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* a1 = world.CreateObject("A1", a);
    GameObject* b = world.CreateObject("B", root);
    // Added in the order B, A1, Root, A, so the expected Root, A, A1, B can come only from the
    // hierarchy and not from the order of creation.
    for (GameObject* go : {b, a1, root, a}) go->AddComponent<StartLog>()->log = &log;
    // A1 is not switched off itself but counts as inactive through its parent, hence its
    // "(inactive)" in the log.
    a->SetActive(false);
    root->AddComponent<Varkon::Humanoid>();

    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Root", "A(inactive)", "A1(inactive)", "B"}));
    world.Step(3);
    EXPECT_EQ(log.size(), 4u) << "the actor starts once";
}
