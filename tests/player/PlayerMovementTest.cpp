/*
 * Drives the player's movement through a simulated world and checks speeds, heights and states
 * against hand-worked numbers. The tests share the MovementRangeTest fixture: they push the stick
 * or change tuning, ask an activity such as Run or Crouch to start or stop, step the world, then
 * read the result from the player, the movement component or the mover. Stepping matters, since
 * velocity builds up over frames and cool-downs run on simulated time. The last test builds a bare
 * world of its own, where the player has no mover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/player/MovementWorld.h"
#include "tests/support/AllocationCount.h"

using engine::Vec2;
using engine::Vec3;
using testsupport::MovementRangeTest;

namespace {

// Listener target for the player's events: Hit counts events, Take records the float that an event
// carries.
struct Counter {
    int count = 0;
    std::vector<float> values;
    void Hit() { ++count; }
    void Take(const float& v) { values.push_back(v); }
};

}  // namespace

// The forward, side and back speeds all differ, so choosing the wrong one changes the result.
// Stick x becomes local x and stick y becomes local z, scaled by the 0.8 speed factor: full
// forward gives 2.5 * 0.8 = 2.0.
TEST_F(MovementRangeTest, TargetSpeedFollowsStickDeflectionDirectionAndMode) {
    auto& core = movement->CoreMovement();
    core.ForwardSpeed = 2.5f;
    core.SideSpeed = 2.0f;
    core.BackSpeed = 1.5f;
    player->MovementSpeedFactor.Set(0.8f);
    struct Case {
        Vec2 input;
        Vec3 expected;
        const char* what;
    };
    const Case cases[] = {
        {{0.0f, 0.5f}, {0.0f, 0.0f, 0.5f * 2.5f * 0.8f}, "half deflection forward keeps its magnitude"},
        {{0.0f, 3.0f}, {0.0f, 0.0f, 2.5f * 0.8f}, "beyond full deflection is normalised"},
        {{0.01f, 1.0f}, Vec3{0.01f * 1.6f, 0.0f, 1.6f} / std::hypot(0.01f, 1.0f), "any strafe selects the side speed"},
        {{0.0f, -1.0f}, {0.0f, 0.0f, -1.5f * 0.8f}, "backwards uses the back speed"},
        {{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, "no input, no speed"},
    };
    for (const Case& c : cases) {
        const Vec3 v = movement->CalcTargetVelocity(c.input);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.what;
        EXPECT_EQ(v.y, 0.0f) << c.what;
    }

    // Running replaces forward and side speeds with the run speed but keeps the back speed.
    Stick(0.0f, 1.0f);
    // Run is refused while the stick is pulled back, hence the Stick call above.
    // CalcTargetVelocity takes its own input, so the backward case can be asked without ending the
    // run.
    ASSERT_TRUE(player->Run.TryStart());
    EXPECT_NEAR(movement->CalcTargetVelocity({0.0f, 1.0f}).z, 4.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(movement->CalcTargetVelocity({0.0f, -1.0f}).z, -1.5f * 0.8f, 1e-5f);
}

TEST_F(MovementRangeTest, HalfDeflectionForwardWalksAtHalfSpeed) {
    Stick(0.0f, 0.5f);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(player->Velocity.Get().z, 1.25f, 0.03f);
    EXPECT_NEAR(player->Velocity.Get().x, 0.0f, 1e-3f);
    EXPECT_TRUE(player->Walk.Active());
    Stick(0.0f, 0.0f);
    world.StepSeconds(1.0f);
    EXPECT_FALSE(player->Walk.Active()) << "standing still ends Walk";
    EXPECT_NEAR(std::hypot(player->Velocity.Get().x, player->Velocity.Get().z), 0.0f, 0.01f);
}

// With a gravity of 20, a take-off speed of sqrt(2 * 20 * 1) = 6.32 reaches a height of 1 unit,
// and the flight lasts 2 * 6.32 / 20 = 0.63 s. On level ground the impact speed equals the
// take-off speed.
TEST_F(MovementRangeTest, JumpRisesAboutOneUnitAndLandsAfterAboutPointSixThreeSeconds) {
    Counter impacts;
    player->FallImpact.AddListener({&impacts, &Counter::Take});
    const float groundY = Position().y;
    world.StepSeconds(0.5f);  // past the landing cool-down of the settle
    ASSERT_TRUE(player->Jump.TryStart());
    EXPECT_NEAR(movement->DesiredVelocityLocal().y, std::sqrt(40.0f), 1e-4f);

    const float start = engine::Time::time();
    float peak = groundY;
    float airborne = -1.0f;
    // Capped at 1.5 s: if the jump never ends, airborne keeps its -1 and the check below fails
    // instead of the test hanging.
    while (engine::Time::time() - start < 1.5f) {
        world.Step();
        peak = std::fmax(peak, Position().y);
        if (!player->Jump.Active()) {
            airborne = engine::Time::time() - start;
            break;
        }
    }
    EXPECT_NEAR(peak - groundY, 1.0f, 0.08f);
    EXPECT_NEAR(airborne, 0.63f, 0.05f);
    ASSERT_EQ(impacts.values.size(), 1u);
    EXPECT_NEAR(impacts.values[0], 6.32f, 0.4f) << "the vertical speed at impact";

    EXPECT_FALSE(player->Jump.TryStart()) << "a second jump waits for the landing cool-down";
    world.StepSeconds(0.32f);
    EXPECT_TRUE(player->Jump.TryStart());
}

TEST_F(MovementRangeTest, LandingFromAJumpKillsTheMomentumAndWalkingOffAFallStillReportsTheImpact) {
    Counter impacts;
    player->FallImpact.AddListener({&impacts, &Counter::Take});
    world.StepSeconds(0.5f);
    Stick(0.0f, 1.0f);
    world.StepSeconds(1.5f);
    ASSERT_TRUE(player->Jump.TryStart());
    // Without acceleration the ground response after the landing leaves the clamped value alone.
    movement->CoreMovement().Acceleration = 0.0f;
    while (player->Jump.Active()) world.Step();
    // The fall speed alone was about 6.3 before touchdown; landing from a jump cuts the velocity
    // to length 1.
    EXPECT_NEAR(movement->DesiredVelocityLocal().Magnitude(), 1.0f, 1e-4f);
    movement->CoreMovement().Acceleration = 5.0f;

    // A fall without a jump: lifted 4 units. The first frame still carries the grounded push of
    // one unit down, so the free fall is about 3 units.
    Stick(0.0f, 0.0f);
    world.StepSeconds(1.0f);
    impacts.values.clear();
    Teleport(Position() + Vec3{0.0f, 4.0f, 0.0f});
    world.StepSeconds(1.5f);
    ASSERT_EQ(impacts.values.size(), 1u);
    EXPECT_NEAR(impacts.values[0], std::sqrt(2.0f * 20.0f * 3.0f), 0.6f);
}

// Crouching sets the 0.3 s cool-down: 0.2 s in, standing is refused, and at 0.35 s it is granted.
// Standing up sets none, so the last call can crouch again in the same frame.
TEST_F(MovementRangeTest, CrouchCoolDownRefusesStandingWithinTheTransitionButNotCrouchingAfterStanding) {
    ASSERT_TRUE(player->Crouch.TryStart());
    EXPECT_FLOAT_EQ(mover->GetHeight(), 1.0f);
    EXPECT_EQ(mover->GetCenter(), Vec3(0.0f, 0.5f, 0.0f)) << "the feet stay where they are";
    world.StepSeconds(0.2f);
    EXPECT_FALSE(player->Crouch.TryStop()) << "standing up within 0.3 s is refused";
    EXPECT_FLOAT_EQ(mover->GetHeight(), 1.0f);
    world.StepSeconds(0.15f);
    EXPECT_TRUE(player->Crouch.TryStop());
    EXPECT_FLOAT_EQ(mover->GetHeight(), 2.0f);
    EXPECT_EQ(movement->CurrentMovementState(), nullptr);
    EXPECT_TRUE(player->Crouch.TryStart()) << "standing up sets no cool-down";
}

TEST_F(MovementRangeTest, StandingUpUnderALowCeilingIsRefusedAndJumpFromProneFallsBackToCrouch) {
    ASSERT_TRUE(player->Prone.TryStart());
    Teleport({20.0f, 0.08f, 0.0f});
    world.StepSeconds(0.5f);
    EXPECT_FALSE(player->Prone.TryStop()) << "0.5 units of room, 1 unit needed";
    EXPECT_TRUE(player->Prone.Active());

    // Differs from the 1.0 that the crouch test sees, so the height check below shows that the
    // mover was resized from this setting.
    movement->CrouchState().ControllerHeight = 1.3f;
    // The request is refused, yet it has a side effect: it ends Prone and starts Crouch within the
    // same call.
    EXPECT_FALSE(player->Jump.TryStart());
    EXPECT_FALSE(player->Prone.Active());
    EXPECT_TRUE(player->Crouch.Active()) << "no room to stand, so the jump crouches instead";
    EXPECT_FLOAT_EQ(mover->GetHeight(), 1.3f);

    Teleport({0.0f, 0.08f, 0.0f});
    world.StepSeconds(0.5f);
    EXPECT_TRUE(player->Crouch.TryStop()) << "in the open the player stands up";
    EXPECT_FLOAT_EQ(mover->GetHeight(), 2.0f);
}

// Approval looks at the stick and the stamina at the moment of the request. A run already going is
// checked again as frames pass, so pulling the stick back ends it within one step and clears the
// current state.
TEST_F(MovementRangeTest, RunIsApprovedOnlyWhenAllowedAndEndsWhenTurningBack) {
    Stick(0.0f, -1.0f);
    EXPECT_FALSE(player->Run.TryStart()) << "no running backwards";
    Stick(0.0f, 1.0f);
    player->Stamina.Set(10.0f);
    EXPECT_FALSE(player->Run.TryStart()) << "too little stamina";
    player->Stamina.Set(100.0f);
    ASSERT_TRUE(player->Run.TryStart());
    EXPECT_EQ(movement->CurrentMovementState(), &movement->RunState());
    world.StepSeconds(1.0f);
    EXPECT_FALSE(player->Walk.Active()) << "running is not walking";
    Stick(0.0f, -1.0f);
    world.Step();
    EXPECT_FALSE(player->Run.Active());
    EXPECT_EQ(movement->CurrentMovementState(), nullptr);
}

TEST_F(MovementRangeTest, WalkingProneDoesNotStartWalk) {
    ASSERT_TRUE(player->Prone.TryStart());
    Stick(0.0f, 1.0f);
    world.StepSeconds(1.0f);
    EXPECT_FALSE(player->Walk.Active());
    EXPECT_NEAR(player->Velocity.Get().z, 2.5f * 4.5f, 0.3f) << "the prone multiplier scales the walking speed";
}

// A cycle ends after one step length of ground: 1.5 units per second for 6 s is 9 units, and 9 /
// 1.2 = 7.5, so with a tolerance of 1 the count has to be 7 or 8.
TEST_F(MovementRangeTest, MoveCycleEndsOncePerStepLengthWalked) {
    Counter steps;
    player->MoveCycleEnded.AddListener({&steps, &Counter::Hit});
    movement->CoreMovement().ForwardSpeed = 1.5f;
    Stick(0.0f, 1.0f);
    world.StepSeconds(2.0f);  // up to speed, step length settled at 1.2
    steps.count = 0;
    float lastCycle = player->MoveCycle.Get();
    // Guards against a cycle stuck at one value, which would still pass the range checks.
    bool rose = false;
    const float seconds = 6.0f;
    for (int i = 0; i < int(seconds * 60.0f); ++i) {
        world.Step();
        const float cycle = player->MoveCycle.Get();
        EXPECT_GE(cycle, 0.0f);
        EXPECT_LE(cycle, 1.0f);
        rose = rose || cycle > lastCycle;
        lastCycle = cycle;
    }
    EXPECT_TRUE(rose);
    EXPECT_NEAR(steps.count, 1.5f * seconds / 1.2f, 1.0f);
}

TEST_F(MovementRangeTest, ClimbsTheStepAndTheRamp) {
    Stick(0.0f, 1.0f);
    world.StepSeconds(3.0f);
    EXPECT_GT(Position().z, 5.0f);
    EXPECT_NEAR(Position().y, 0.25f, 0.1f) << "standing on the step";

    Teleport({-20.0f, 0.08f, 3.0f});
    world.StepSeconds(3.0f);
    EXPECT_GT(Position().y, 1.0f) << "walked up the ramp";
    EXPECT_TRUE(player->IsGrounded.Get());
    EXPECT_NEAR(Vec3::Angle(Vec3::Up(), movement->SurfaceNormal()), 20.0f, 1.0f);
}

TEST_F(MovementRangeTest, SlidingBuildsUpOnASteepSlopeAndDecaysWhenTheStickMoves) {
    movement->SlidingState().Enabled = true;
    // Below the ramp's 20 degrees, so the ramp counts as steep enough to slide on.
    movement->SlidingState().SlideTreeshold = 15.0f;
    Teleport({-20.0f, 1.6f, 9.0f});
    world.StepSeconds(0.5f);
    ASSERT_TRUE(player->IsGrounded.Get());
    const float built = movement->SlideVelocity().Magnitude();
    EXPECT_GT(built, 0.5f);
    EXPECT_LT(movement->SlideVelocity().z, 0.0f) << "down the ramp";
    Stick(1.0f, 0.0f);
    world.Step(6);
    EXPECT_LT(movement->SlideVelocity().Magnitude(), built * 0.5f);
}

// Zero tuning must never turn into NaN or a step every frame.
TEST_F(MovementRangeTest, ZeroStepLengthAndZeroSlopeLimitStayFinite) {
    Counter steps;
    player->MoveCycleEnded.AddListener({&steps, &Counter::Hit});
    // Progress through a step is measured against this length, so at 0 the movement has to report
    // a cycle of 0 and raise no step events.
    movement->CoreMovement().StepLength = 0.0f;
    mover->SetSlopeLimit(0.0f);
    Stick(0.0f, 1.0f);
    world.StepSeconds(3.0f);
    steps.count = 0;
    world.StepSeconds(1.0f);
    EXPECT_EQ(steps.count, 0);
    EXPECT_EQ(player->MoveCycle.Get(), 0.0f);
    const Vec3 v = movement->DesiredVelocityLocal();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(MovementRangeTest, DeathStopsTheDesiredMotion) {
    Stick(0.0f, 1.0f);
    world.StepSeconds(1.0f);
    // No frame runs between the event and the check, so the motion has to be cleared inside this
    // call.
    player->Death.Send();
    EXPECT_EQ(movement->DesiredVelocityLocal(), Vec3::Zero());
}

TEST_F(MovementRangeTest, SteadyFramesAllocateNothing) {
    Counter steps;
    player->MoveCycleEnded.AddListener({&steps, &Counter::Hit});
    Stick(0.3f, 1.0f);
    // Warm-up: the speed settles and first-use allocations are over before the allocation counter
    // is read.
    world.StepSeconds(2.0f);
    steps.count = 0;
    steps.values.reserve(16);
    const long before = testsupport::Allocations();
    world.Step(120);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_GT(steps.count, 0) << "the measured frames walked";
}

// The log capture starts after the components are added, so the one error has to come later, from
// the stepping. Thirty frames with the stick forward show that it is not repeated and that nothing
// moves.
TEST(PlayerMovementWithoutMover, LogsOneErrorAndDoesNothing) {
    engine::testing::World world;
    engine::GameObject* go = world.CreateObject("Player");
    auto* player = go->AddComponent<Varkon::Player>();
    go->AddComponent<Varkon::PlayerMovement>();
    engine::LogCapture log;
    player->MoveInput.Set({0.0f, 1.0f});
    world.Step(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no character controller"), 1u);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vec3::Zero());
    EXPECT_FALSE(player->Jump.TryStart());
}
