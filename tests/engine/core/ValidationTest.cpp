#include <gtest/gtest.h>

#if defined(RANGE_VALIDATE)

#include <utility>

#include "engine/core/CallbackList.h"
#include "engine/core/CoreStates.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "tests/support/HookRecorder.h"

using engine::GameObject;
using engine::testing::World;
using testsupport::HookRecorder;

// Each case breaks one of the engine's books on purpose (in the child process of the death
// test); the check at the end of the next frame must name what broke.

class ValidationDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ValidationDeathTest, TheObjectTableFreeListAndLiveSlotsAreChecked) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    engine::Object::DestroyImmediate(world.CreateObject("Gone"));
    world.Step();
    engine::detail::ObjectTable& table = engine::Context::CurrentCore().objects;
    ASSERT_FALSE(table.freeSlots.empty());

    EXPECT_DEATH(
        {
            table.freeSlots.push_back(table.freeSlots.back());
            world.Step();
        },
        "object table: the free list names a slot twice");
    EXPECT_DEATH(
        {
            std::swap(table.slots[a->GetHandle().index].object, table.slots[b->GetHandle().index].object);
            world.Step();
        },
        "object table: a live object's slot does not point back at it");
}

TEST_F(ValidationDeathTest, AFrameRunFromInsideACallbackIsCaught) {
    World world;
    engine::CallbackList<void()> list;
    list.Add([w = &world] { w->Step(); });
    world.Step();
    EXPECT_DEATH(list.Invoke(), "a callback list is still being invoked at the end of a frame");
}

TEST_F(ValidationDeathTest, AStaleHookOrderIsCaught) {
    World world;
    GameObject* go = world.CreateObject("Go");
    auto* first = go->AddComponent<HookRecorder>(nullptr, "First");
    go->AddComponent<HookRecorder>(nullptr, "Second");
    world.Step();

    // An execution order that changes after the order was cached: the hooks would keep running
    // in the old order.
    EXPECT_DEATH(
        {
            first->order = 1;
            world.Step();
        },
        "lifecycle: the cached hook order is not the execution and hierarchy order");
}

#endif
