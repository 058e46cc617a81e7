/*
 * Checks which parts of the motion records are shared after a copy and which are independent. Each
 * test changes one side of a copy and reads the other. Modules and delayed force entries are
 * reached through pointers and stay shared, while spring settings and forces are held by value.
 * One test also feeds a new module's forces into a spring to show that they have no effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "framework/motion/DelayedCameraForce.h"
#include "framework/motion/EquipmentMotionState.h"
#include "framework/motion/EquipmentPhysicsModules.h"
#include "framework/springs/Spring.h"

using namespace Varkon::Equipment;

TEST(MotionRecords, ClonedMotionStateSharesItsModulesButNotItsSpringSettings) {
    EquipmentMotionState source;
    EquipmentMotionState clone = source.Clone();
    // Clone copies the pointer to the module, so writing through the clone changes the source as
    // well.
    clone.Bob->BobSpeed = 3.0f;
    clone.Offset->PositionOffset = {1.0f, 0.0f, 0.0f};
    EXPECT_EQ(source.Bob->BobSpeed, 3.0f);
    EXPECT_EQ(source.Offset->PositionOffset, engine::Vec3(1.0f, 0.0f, 0.0f));

    // These members are values inside the record, so the source keeps its defaults.
    clone.SpringSettings.Position.Stiffness = {9.0f, 9.0f, 9.0f};
    clone.EnterForce.Force = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(source.SpringSettings, Varkon::SpringSettings::Default);
    EXPECT_EQ(source.EnterForce.Force, engine::Vec3::Zero());

    // A module's own memberwise copy is independent of the module it came from.
    EquipmentMotionState::BobModule bob = source.Bob->GetMemberwiseClone();
    bob.BobSpeed = 5.0f;
    EXPECT_EQ(source.Bob->BobSpeed, 3.0f);
    EXPECT_EQ(bob.PositionAmplitude, source.Bob->PositionAmplitude);
}

TEST(MotionRecords, NewForceModulesCarryZeroForcesThatMoveNoSpring) {
    EquipmentPhysicsModules::JumpModule jump;
    EXPECT_TRUE(jump.Enabled);
    Varkon::Spring spring;
    // The spring gets non-zero settings so that it would react to a force; an inert spring would
    // make the test pass without proving anything.
    spring.Adjust({0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f});
    spring.AddForce(jump.PositionForce);
    spring.AddForce(jump.RotationForce);
    for (int i = 0; i < 10; ++i) spring.FixedUpdate();
    // FixedUpdate advances the simulation and Update follows it before the position is read, the
    // order a frame would use.
    spring.Update();
    EXPECT_EQ(spring.Position(), engine::Vec3::Zero());

    // The two owners' records are distinct types, and so are the three impulse modules.
    static_assert(!std::is_same_v<EquipmentPhysicsModules::SwayModule, EquipmentPhysicsInfoModules::SwayModule>);
    static_assert(!std::is_same_v<EquipmentPhysicsModules::JumpModule, EquipmentPhysicsModules::StepForceModule>);
}

TEST(MotionRecords, QueuedForcesMadeFromOneEntryReferToThatEntry) {
    auto entry = std::make_shared<DelayedCameraForce>();
    entry->Delay = 0.1f;
    const QueuedCameraForce first(entry, 1.1f);
    const QueuedCameraForce second(entry, 2.0f);
    // The force is changed after both were queued. They hold the shared pointer and not a copy, so
    // both see the new value, while each keeps its own play time.
    entry->Force.Force = {0.0f, 4.0f, 0.0f};
    EXPECT_EQ(first.DelayedForce().get(), second.DelayedForce().get());
    EXPECT_EQ(second.DelayedForce()->Force.Force, engine::Vec3(0.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(second.PlayTime(), 2.0f);

    // Clone gives a separate record: the new delay of 0.5 does not reach the entry, which stays at
    // 0.1.
    DelayedCameraForce copy = entry->Clone();
    copy.Delay = 0.5f;
    EXPECT_FLOAT_EQ(entry->Delay, 0.1f);
    EXPECT_EQ(copy.Force, entry->Force);
}
