/*
 * Tests a damped spring with two offsets: FixedUpdate() advances the simulated one, and Update()
 * lets the displayed one follow it and writes it to one channel of a transform. A force acts at
 * once, or applies its first portion at once and queues the rest, one portion per fixed step. A
 * new spring has no stiffness or damping, so cases that need a pull call Adjust() first. Unless
 * SpringOwner lets a world do it, the tests call the updates by hand. The force records, the
 * tuning defaults and the jittered recoil force are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "framework/springs/RecoilForce.h"
#include "framework/springs/Spring.h"
#include "framework/springs/SpringControlInfo.h"
#include "framework/springs/SpringForce.h"
#include "framework/springs/SpringSettings.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Mathf;
using engine::Transform;
using engine::Vec3;
using engine::testing::World;
using Varkon::RecoilForce;
using Varkon::SimpleSpringForce;
using Varkon::Spring;
using Varkon::SpringControlInfo;
using Varkon::SpringForce;
using Varkon::SpringSettings;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Compares axis by axis because EXPECT_NEAR takes single numbers; a failure on one axis prints the
// whole vector.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

// Stiffness and damping zero: velocity then changes only through forces, so every queued portion
// can be read straight off the velocity.
Spring FreeSpring() {
    Spring spring;
    spring.Adjust(Vec3::Zero(), Vec3::Zero());
    return spring;
}

// Owns a spring the way a motion component does: fixed steps advance it, frames show it.
class SpringOwner final : public engine::Behaviour {
public:
    Spring Motion;

protected:
    void OnFixedUpdate() override { Motion.FixedUpdate(); }
    void OnUpdate() override { Motion.Update(); }
};

}  // namespace

TEST(Spring, StartsAtRestWithUnitScaleAndNoTuning) {
    // The rest position is away from the zero offset, yet without stiffness nothing pulls the
    // spring there until it is tuned.
    Spring spring(Spring::Type::DontUpdate, {}, {1, 2, 3}, 7.0f);
    EXPECT_EQ(spring.Scale(), 1.0f);
    EXPECT_EQ(spring.LerpSpeed(), 7.0f);
    EXPECT_EQ(spring.RestPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(spring.Stiffness(), Vec3::Zero());
    EXPECT_EQ(spring.Damping(), Vec3::Zero());
    EXPECT_EQ(spring.SimulatedPosition(), Vec3::Zero());
    EXPECT_EQ(spring.Velocity(), Vec3::Zero());
    for (int i = 0; i < Spring::MaxDistribution; ++i) EXPECT_EQ(spring.QueuedForce(i), Vec3::Zero());
}

TEST(Spring, FixedStepPullsTowardsRestAndDamps) {
    Spring spring;
    spring.Adjust(Spring::Data::Default);
    // Two opposite kicks leave the spring at (1, 0, 0) with no velocity.
    spring.AddForce({1, 0, 0});
    // A force is added to the velocity and the velocity to the position within the call: the first
    // kick gives v = 1, p = 1, the second v = 0, p = 1 + 0.
    spring.AddForce({-1, 0, 0});
    ASSERT_EQ(spring.SimulatedPosition(), Vec3(1, 0, 0));
    ASSERT_EQ(spring.Velocity(), Vec3::Zero());

    // The pull (0 - 1) * 0.1 = -0.1 is damped by 1 - 0.25 to -0.075. The position then moves by
    // this new velocity, 1 - 0.075 = 0.925.
    spring.FixedUpdate();
    ExpectNear(spring.Velocity(), {-0.075f, 0, 0});
    ExpectNear(spring.SimulatedPosition(), {0.925f, 0, 0});
}

TEST(Spring, StiffnessAndDampingActPerAxis) {
    Spring spring(Spring::Type::DontUpdate, {}, {2, 2, 2}, 0.0f);
    // Each axis is 2 away from rest, so x is pulled by 2 * 0.5 = 1 and y by 2 * 0.1 = 0.2.
    spring.Adjust({0.5f, 0.1f, 0}, {0, 0.5f, 1});
    spring.FixedUpdate();
    // x: +1, undamped; y: +0.2 halved; z: no pull at all.
    ExpectNear(spring.Velocity(), {1, 0.1f, 0});
    ExpectNear(spring.SimulatedPosition(), {1, 0.1f, 0});
}

TEST(Spring, ScaleMultipliesEveryIntegration) {
    Spring spring = FreeSpring();
    // The scale applies to the sum of old position and velocity, not to the velocity alone. The
    // kick gives (0 + 2) * 0.5 = 1; in the step below, scaling just the velocity would give 2
    // instead of 1.5. A scale below 1 thus also shrinks the offset already there at each
    // integration.
    spring.SetScale(0.5f);
    spring.AddForce({2, 0, 0});
    ExpectNear(spring.SimulatedPosition(), {1, 0, 0});
    spring.FixedUpdate();  // (1 + 2) * 0.5
    ExpectNear(spring.SimulatedPosition(), {1.5f, 0, 0});
}

TEST(Spring, ForceIsAppliedAtOnceOrSpreadOverFixedSteps) {
    // One value per way to add a force. The record forms carry the distribution inside
    // SpringForce, the other two take it as an argument.
    enum class Call { AddForce, AddForceVector, AddDistributed, AddDistributedRecord };
    struct Case {
        const char* name;
        Call call;
        Vec3 force;
        int distribution;
        int steps;  // number of portions the force is cut into
    } const cases[] = {
        {"distributed over 5", Call::AddDistributed, {10, 0, 0}, 5, 5},
        {"distributed record over 5", Call::AddDistributedRecord, {10, 0, 0}, 5, 5},
        {"vector and distribution 5", Call::AddForceVector, {0, -10, 5}, 5, 5},
        {"record with distribution 3", Call::AddForce, {3, 6, 9}, 3, 3},
        {"distribution 1 is immediate", Call::AddForceVector, {4, 0, 0}, 1, 1},
        {"distribution 0 is immediate", Call::AddForceVector, {4, 0, 0}, 0, 1},
        {"negative distribution is immediate", Call::AddDistributed, {4, 0, 0}, -3, 1},
        {"above the queue length caps at 100", Call::AddDistributed, {10, 0, 0}, 250, 100},
        {"exactly the queue length", Call::AddDistributed, {0, 0, 50}, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spring spring = FreeSpring();
        switch (c.call) {
            case Call::AddForce: spring.AddForce(SpringForce(c.force, c.distribution)); break;
            case Call::AddForceVector: spring.AddForce(c.force, c.distribution); break;
            case Call::AddDistributed: spring.AddDistributedForce(c.force, c.distribution); break;
            case Call::AddDistributedRecord:
                spring.AddDistributedForce(SpringForce(c.force, c.distribution));
                break;
        }
        // The first portion goes in with the call, before any fixed step: 10 over 5 gives velocity
        // 2 and position 2 at once. A distribution of 250 is cut to 100 portions of 0.1.
        const Vec3 portion = c.force / static_cast<float>(c.steps);
        ExpectNear(spring.Velocity(), portion);
        ExpectNear(spring.SimulatedPosition(), portion);

        // One more step than there are portions: the last step must add nothing.
        for (int step = 1; step <= c.steps; ++step) {
            spring.FixedUpdate();
            // One portion was applied by the call, so n steps later n + 1 are in the velocity, up
            // to the full number. With 5 portions that is 4 after step 3 and 5 after steps 4 and
            // 5.
            const int applied = std::min(step + 1, c.steps);
            ExpectNear(spring.Velocity(), portion * static_cast<float>(applied), 1e-4f);
        }
        ExpectNear(spring.Velocity(), c.force, 1e-4f);
        EXPECT_EQ(spring.QueuedForce(0), Vec3::Zero());
    }
}

TEST(Spring, DistributedForcesAddUpEntryByEntry) {
    Spring spring = FreeSpring();
    spring.AddDistributedForce({10, 0, 0}, 5);  // 2 now, then 2 for four steps
    spring.AddDistributedForce({0, 6, 0}, 3);   // 2 now, then 2 for two steps
    ExpectNear(spring.Velocity(), {2, 2, 0});
    // Entry 0 is what the next fixed step takes. Forces that overlap in time share an entry by
    // addition: the first one's four waiting portions fill entries 0 to 3, the second one's two
    // are added to 0 and 1.
    ExpectNear(spring.QueuedForce(0), {2, 2, 0});
    ExpectNear(spring.QueuedForce(1), {2, 2, 0});
    ExpectNear(spring.QueuedForce(2), {2, 0, 0});
    ExpectNear(spring.QueuedForce(3), {2, 0, 0});
    EXPECT_EQ(spring.QueuedForce(4), Vec3::Zero());

    // Each axis gains 2 per step while its portions last: y stops at 6 after two steps, x at 10
    // after four, and the fifth step finds nothing queued.
    const Vec3 expectedVelocity[] = {{4, 4, 0}, {6, 6, 0}, {8, 6, 0}, {10, 6, 0}, {10, 6, 0}};
    for (Vec3 expected : expectedVelocity) {
        spring.FixedUpdate();
        ExpectNear(spring.Velocity(), expected);
    }
}

TEST(Spring, QueuedPortionIsIntegratedBeforeTheSpringStep) {
    Spring spring;
    spring.Adjust(Spring::Data::Default);
    spring.AddDistributedForce({2, 0, 0}, 2);  // v = 1, p = 1, one portion of 1 queued
    spring.FixedUpdate();
    // Portion: v = 2, p = 3. Spring: v = (2 + (0 - 3) * 0.1) * 0.75 = 1.275, p = 4.275.
    ExpectNear(spring.Velocity(), {1.275f, 0, 0});
    ExpectNear(spring.SimulatedPosition(), {4.275f, 0, 0});
}

TEST(Spring, ResetClearsMotionAndQueueButNotTheDisplayedOffset) {
    Spring spring = FreeSpring();
    spring.AddDistributedForce({10, 10, 10}, 50);
    spring.FixedUpdate();
    // Position() returns the offset last shown by Update(), SimulatedPosition() the one the fixed
    // steps work on. Both have to be away from zero before the reset, or the checks below could
    // not tell what it cleared.
    spring.Update();
    const Vec3 shown = spring.Position();
    ASSERT_FALSE(shown.IsZero());

    spring.Reset();
    EXPECT_EQ(spring.SimulatedPosition(), Vec3::Zero());
    EXPECT_EQ(spring.Velocity(), Vec3::Zero());
    for (int i = 0; i < Spring::MaxDistribution; ++i) EXPECT_EQ(spring.QueuedForce(i), Vec3::Zero());
    EXPECT_EQ(spring.Position(), shown);

    // A portion left in the queue would appear here as a velocity of 10 / 50 = 0.2.
    spring.FixedUpdate();
    EXPECT_EQ(spring.Velocity(), Vec3::Zero());
}

TEST(Spring, NonFiniteForceIsIgnoredWithOneWarning) {
    // One non-finite component on any axis is enough for the force to be refused.
    const Vec3 badForces[] = {{NaN, 0, 0}, {0, Inf, 0}, {0, 0, -Inf}, {NaN, NaN, NaN}};
    for (Vec3 bad : badForces) {
        SCOPED_TRACE(bad.ToString());
        LogCapture log;
        Spring spring = FreeSpring();
        // Applies 1 per axis and leaves three portions queued, so damage to the motion as well as
        // to the queue would be seen.
        spring.AddDistributedForce({4, 4, 4}, 4);
        const Vec3 velocity = spring.Velocity();
        const Vec3 position = spring.SimulatedPosition();

        spring.AddForce(bad);
        spring.AddForce(bad, 5);
        spring.AddForce(SpringForce(bad, 3));
        spring.AddDistributedForce(bad, 10);
        spring.AddDistributedForce(SpringForce(bad, 1));

        EXPECT_EQ(spring.Velocity(), velocity);
        EXPECT_EQ(spring.SimulatedPosition(), position);
        ExpectNear(spring.QueuedForce(0), {1, 1, 1});
        // Entry 3 lies behind the three good portions but within reach of the refused forces
        // spread over 5 and 10.
        EXPECT_EQ(spring.QueuedForce(3), Vec3::Zero());
        // Five refused calls give one warning. Each round of the loop has a new spring, and each
        // new spring warns again.
        EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite force"), 1u);
    }
}

TEST(Spring, OverflowZeroesOnlyTheBadComponentAndTheSpringStaysLive) {
    Spring spring = FreeSpring();
    spring.AddForce({FLT_MAX, 0, 1});
    spring.AddForce({FLT_MAX, 0, 1});  // x velocity overflows to infinity
    // The infinite x velocity makes the x position infinite too, and both are set to 0. The z axis
    // carries on: velocity 1 + 1 = 2, position 1 + 2 = 3.
    EXPECT_EQ(spring.SimulatedPosition(), Vec3(0, 0, 3));
    EXPECT_EQ(spring.Velocity(), Vec3(0, 0, 2));

    // A NaN velocity (infinite stiffness times a zero offset) must not freeze the spring at 0.
    spring.Adjust({Inf, 0, 0}, Vec3::Zero());
    spring.FixedUpdate();
    EXPECT_TRUE(spring.Velocity().IsFinite()) << spring.Velocity().ToString();
    EXPECT_TRUE(spring.SimulatedPosition().IsFinite()) << spring.SimulatedPosition().ToString();

    spring.Adjust(Vec3::Zero(), Vec3::Zero());
    spring.Reset();
    spring.AddForce({1, 0, 0});
    spring.FixedUpdate();
    // Velocity 1 moves the offset once in AddForce() and once in the fixed step, hence 2.
    EXPECT_EQ(spring.SimulatedPosition(), Vec3(2, 0, 0));
}

TEST(Spring, AdjustReplacesTuningForTheNextStep) {
    const Spring::Data stiff{{0.5f, 0.5f, 0.5f}, {0, 0, 0}};
    // Two springs go through the same steps, one tuned by record and one by two vectors, so the
    // overloads can be compared for exact equality.
    Spring byData(Spring::Type::DontUpdate, {}, {1, 1, 1}, 0.0f);
    Spring byVectors(Spring::Type::DontUpdate, {}, {1, 1, 1}, 0.0f);
    byData.Adjust(Spring::Data::Default);
    byData.FixedUpdate();
    byData.Adjust(stiff);
    byVectors.Adjust(Spring::Data::Default.Stiffness, Spring::Data::Default.Damping);
    byVectors.FixedUpdate();
    byVectors.Adjust(stiff.Stiffness, stiff.Damping);
    EXPECT_EQ(byData.Stiffness(), stiff.Stiffness);
    EXPECT_EQ(byData.Damping(), stiff.Damping);

    // First step with the defaults: v = 0.075, p = 0.075. Second with the new tuning:
    // v = 0.075 + 0.925 * 0.5, undamped.
    byData.FixedUpdate();
    byVectors.FixedUpdate();
    ExpectNear(byData.Velocity(), Vec3::One() * 0.5375f);
    EXPECT_EQ(byData.Velocity(), byVectors.Velocity());
    EXPECT_EQ(byData.SimulatedPosition(), byVectors.SimulatedPosition());
}

TEST(Spring, TuningRecordsHaveTheirDefaultsAndTextForm) {
    EXPECT_EQ(Spring::Data::Default.Stiffness, Vec3(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(Spring::Data::Default.Damping, Vec3(0.25f, 0.25f, 0.25f));
    // Numbers appear without trailing zeros, and negative signs are kept, as the next line shows.
    EXPECT_EQ(Spring::Data::Default.ToString(), "Stiffness: (0.1, 0.1, 0.1) | Damping: (0.25, 0.25, 0.25)");
    EXPECT_EQ((Spring::Data{{1, -2, 0.5f}, {0, 0, 1}}).ToString(), "Stiffness: (1, -2, 0.5) | Damping: (0, 0, 1)");

    EXPECT_EQ(SpringSettings::Default.Position, Spring::Data::Default);
    EXPECT_EQ(SpringSettings::Default.Rotation, Spring::Data::Default);
    const Spring::Data a{{1, 1, 1}, {0, 0, 0}}, b{{2, 2, 2}, {0.5f, 0.5f, 0.5f}};
    const SpringSettings settings(a, b);
    EXPECT_EQ(settings.Position, a);
    EXPECT_EQ(settings.Rotation, b);

    const SpringControlInfo info;
    EXPECT_EQ(info.SpringLerpSpeed, 25.0f);
    EXPECT_EQ(info.PositionBobOffset, 0.0f);
    EXPECT_EQ(info.RotationBobOffset, 0.5f);
    EXPECT_EQ(info.SpringForceMultiplier, 1.0f);
}

TEST(SpringForce, DistributionIsAtLeastOne) {
    // The record sets a lower bound and no upper one: 250 is stored as given, and the limit of 100
    // applies when a spring spreads the force.
    const struct {
        int given, stored;
    } cases[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {250, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(SpringForce({1, 0, 0}, c.given).Distribution, c.stored);
        EXPECT_EQ(SimpleSpringForce(1, 2, c.given).Distribution, c.stored);
    }
    const SimpleSpringForce simple(0.5f, -3, 4);
    EXPECT_EQ(simple.PosForce, 0.5f);
    EXPECT_EQ(simple.RotForce, -3.0f);
}

TEST(SpringForce, MultiplyingScalesTheForceAndKeepsTheDistribution) {
    // The distribution 0 has already become 1 when the record is built, and multiplying carries
    // that 1 over.
    EXPECT_EQ(SpringForce({1, 2, 3}, 0) * 2.0f, SpringForce({2, 4, 6}, 1));
    EXPECT_EQ((SpringForce({1, 2, 3}, 0) * 2.0f).Distribution, 1);
    EXPECT_EQ(SpringForce({1, 2, 3}, 7) * -0.5f, SpringForce({-0.5f, -1, -1.5f}, 7));
}

TEST(RecoilForce, WithoutJitterReturnsTheAuthoredForcesWithPositionInHundredths) {
    RecoilForce recoil;
    EXPECT_EQ(recoil.RotationForce(), Vec3::Zero());
    // Starts at 0 here, whereas SpringForce raises its distribution to at least 1.
    EXPECT_EQ(recoil.Distribution, 0);
    recoil.m_RotForce = {-3, 1.5f, 0.25f};
    recoil.m_PosForce = {50, -200, 1};
    EXPECT_EQ(recoil.RotationForce(), Vec3(-3, 1.5f, 0.25f));
    ExpectNear(recoil.PositionForce(), {0.5f, -2, 0.01f});
}

TEST(RecoilForce, JitterOnlyWeakensPositiveAndStrengthensNegativeComponents) {
    engine::Random::InitState(1234);
    RecoilForce recoil;
    recoil.m_RotForce = {4, -4, 4};
    // With jitter 0.5 the checks let a component of size 4 fall by up to 4: x moves from 4 towards
    // 0, y from -4 towards -8. Jitter thus lowers the signed value, which weakens a positive
    // component and strengthens a negative one. With jitter 0 the z value has to stay exactly 4.
    recoil.JitterForce = {0.5f, 0.5f, 0.0f};
    // The bounds alone would also hold without any jitter, so x must differ from 4 in at least one
    // of the draws.
    bool varied = false;
    for (int i = 0; i < 200; ++i) {
        const Vec3 force = recoil.RotationForce();
        EXPECT_GE(force.x, 0.0f);
        EXPECT_LE(force.x, 4.0f);
        EXPECT_GE(force.y, -8.0f);
        EXPECT_LE(force.y, -4.0f);
        EXPECT_EQ(force.z, 4.0f);
        varied = varied || force.x != 4.0f;
    }
    EXPECT_TRUE(varied);
}

TEST(RecoilForce, SeededStreamReplaysTheSameKicks) {
    RecoilForce recoil;
    recoil.m_RotForce = {1, 2, 3};
    recoil.m_PosForce = {100, 100, 100};
    recoil.JitterForce = {0.3f, 0.2f, 0.1f};
    auto draw = [&] {
        // Seeding inside the lambda starts each call at the same point of the random stream.
        // Rotation is drawn first and position after it; both calls must keep that order to get
        // the same numbers.
        engine::Random::InitState(99);
        const Vec3 rot = recoil.RotationForce();
        return std::pair{rot, recoil.PositionForce()};
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first);
}

TEST(Spring, DisplayedOffsetFollowsAtTheLerpSpeed) {
    World world(1.0f / 60.0f);
    auto* owner = world.CreateObject("Owner")->AddComponent<SpringOwner>();
    Transform* transform = owner->GetTransform();
    // Damping 1 holds the simulated offset where the kick put it.
    owner->Motion = Spring(Spring::Type::OverrideLocalPosition, transform, Vec3::Zero(), 25.0f);
    owner->Motion.Adjust(Vec3::Zero(), Vec3::One());
    // The kick leaves offset and velocity at 1. The next fixed step multiplies the velocity by 1 -
    // 1 = 0, so the offset stays at 1 and the displayed one has a fixed goal.
    owner->Motion.AddForce({1, 0, 0});

    const float t = 25.0f / 60.0f;  // about 42 % of the remaining way per frame
    float expected = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        // Each frame covers the same share of what is left, which gives about 0.42, 0.66 and 0.80.
        expected += (1.0f - expected) * t;
        ExpectNear(owner->Motion.Position(), {expected, 0, 0});
        ExpectNear(transform->GetLocalPosition(), {expected, 0, 0});
    }

    // Speed 0 means no smoothing: the displayed offset jumps to the simulated one instead of
    // standing still.
    owner->Motion.SetLerpSpeed(0.0f);
    world.Step();
    EXPECT_EQ(owner->Motion.Position(), Vec3(1, 0, 0));
}

TEST(Spring, EachTypeWritesTheDisplayedOffsetToItsTransformChannel) {
    World world;
    const Vec3 start{1, 2, 3};
    const Vec3 offset{0.5f, -0.25f, 2};
    // Channels a type does not own must keep their start values. Override types replace the value
    // and Add types add to it: on the x scale, which starts at 1, the offset 0.5 gives 0.5 or 1.5.
    // The two rotation types agree because the target starts unrotated, and -0.25 degrees reads
    // back as 359.75.
    const struct {
        Spring::Type type;
        Vec3 position, euler, scale;
    } cases[] = {
        {Spring::Type::DontUpdate, start, {0, 0, 0}, Vec3::One()},
        {Spring::Type::OverrideLocalPosition, offset, {0, 0, 0}, Vec3::One()},
        {Spring::Type::AddToLocalPosition, start + offset, {0, 0, 0}, Vec3::One()},
        {Spring::Type::OverrideLocalRotation, start, {0.5f, 359.75f, 2}, Vec3::One()},
        {Spring::Type::AddToLocalRotation, start, {0.5f, 359.75f, 2}, Vec3::One()},
        {Spring::Type::OverrideLocalScale, start, {0, 0, 0}, offset},
        {Spring::Type::AddToLocalScale, start, {0, 0, 0}, Vec3::One() + offset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform* transform = world.CreateObject("Target")->GetTransform();
        transform->SetLocalPosition(start);
        // Lerp speed 0 brings the whole offset on show in a single Update(), and AddForce() has
        // already moved it, so no fixed step is needed.
        Spring spring(c.type, transform, Vec3::Zero(), 0.0f);
        spring.AddForce(offset);
        spring.Update();
        ExpectNear(transform->GetLocalPosition(), c.position);
        ExpectNear(transform->GetLocalEulerAngles(), c.euler, 1e-3f);
        ExpectNear(transform->GetLocalScale(), c.scale);
    }
}

TEST(Spring, AddToLocalRotationStepsSmoothlyAcrossTheWrap) {
    World world;
    Transform* transform = world.CreateObject("Pivot")->GetTransform();
    // The first two rows cross the wrap in small steps: from 359 the fourth step of 0.25 lands on
    // 360, read as 0, and from 1 the fifth step of -0.25 passes below 0 to 359.75.
    const struct {
        Vec3 start, step;
    } cases[] = {
        {{359, 359, 359}, {0.25f, 0.25f, 0.25f}},  // upwards through 0
        {{1, 1, 1}, {-0.25f, -0.25f, -0.25f}},     // downwards through 360
        {{0, 0, 0}, {-0.1f, 0.3f, -0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.ToString());
        transform->SetLocalEulerAngles(c.start);
        Spring spring(Spring::Type::AddToLocalRotation, transform, Vec3::Zero(), 0.0f);
        spring.Adjust(Vec3::Zero(), Vec3::One());
        spring.AddForce(c.step);  // held by damping 1: the same offset is added every frame
        Vec3 previous = transform->GetLocalEulerAngles();
        for (int frame = 0; frame < 12; ++frame) {
            spring.FixedUpdate();
            spring.Update();
            const Vec3 now = transform->GetLocalEulerAngles();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(now[axis], 0.0f);
                EXPECT_LT(now[axis], 360.0f);
                // DeltaAngle takes the short signed way round, so 359.75 to 0 counts as +0.25 and
                // not as -359.75.
                EXPECT_NEAR(Mathf::DeltaAngle(previous[axis], now[axis]), c.step[axis], 1e-3f)
                    << "frame " << frame << " axis " << axis << " " << now.ToString();
            }
            previous = now;
        }
        // The total is checked too, so that small errors per frame cannot add up unseen: 359 + 12
        // * 0.25 = 362, the same angle as 2. The tolerance is wider here because twelve writes
        // contribute their rounding.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(Mathf::DeltaAngle(c.start[axis] + 12 * c.step[axis], previous[axis]), 0.0f, 1e-2f);
    }
}

TEST(Spring, DestroyedTransformIsLeftAlone) {
    World world;
    engine::GameObject* go = world.CreateObject("Gone");
    // The spring receives the transform while the object exists and has to find out by itself, in
    // Update(), that it is gone.
    Spring spring(Spring::Type::OverrideLocalPosition, go->GetTransform(), Vec3::Zero(), 0.0f);
    engine::Object::DestroyImmediate(go);
    spring.AddForce({1, 0, 0});
    spring.Update();
    // The displayed offset is still worked out and readable; just the write to the transform drops
    // out.
    EXPECT_EQ(spring.Position(), Vec3(1, 0, 0));
}
