#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

// Fixed steps one frame ran, read off the fixed clock.
int StepsOf(testing::World& world) {
    const int64_t before = std::llround(Time::fixedTime() / Time::fixedDeltaTime());
    world.Step();
    return static_cast<int>(std::llround(Time::fixedTime() / Time::fixedDeltaTime()) - before);
}

// Tiny steps and huge time scales used to run unbounded fixed steps in one frame (or overflow
// the scaled clock); a frame now runs at most kMaxFixedStepsPerFrame and the game clock moves
// only by what they simulate.
TEST(FrameClock, OneFrameRunsABoundedNumberOfFixedStepsWhateverTheSettings) {
    const int cap = Runtime::kMaxFixedStepsPerFrame;
    struct Case {
        float step;
        float scale;
        int steps;  // in the frame after one frame of 1/60 s
    } cases[] = {
        {0.02f, 1.0f, 1},      // the normal clock is untouched: 1/60 s frames, 0.02 s steps
        {1e-9f, 1.0f, cap},    // one tick per step
        {1e-6f, 1.0f, cap},
        {0.02f, 1e6f, cap},
        {0.02f, 1e30f, cap},
        {0.02f, 3.4e38f, cap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << ", scale " << c.scale);
        testing::World world(1.0f / 60.0f, c.step);
        Time::SetTimeScale(c.scale);
        world.Step();
        EXPECT_EQ(StepsOf(world), c.steps);
        // The game clock stays less than a step ahead of the fixed clock: nothing is owed.
        EXPECT_GE(Time::time(), Time::fixedTime());
        EXPECT_LT(Time::time() - Time::fixedTime(), Time::fixedDeltaTime());
    }
}

// A step shortened at run time leaves a backlog of steps; frames work it off at most
// kMaxFixedStepsPerFrame at a time while the game clock waits for them.
TEST(FrameClock, ABacklogFromAShortenedStepIsWorkedOffOverFrames) {
    testing::World world(1.0f / 3.0f, 1.0f);
    world.Step(2);  // 2/3 s of game time, no step yet
    Time::SetFixedDeltaTime(0.001f);
    const float time = Time::time();
    EXPECT_EQ(StepsOf(world), Runtime::kMaxFixedStepsPerFrame);
    EXPECT_FLOAT_EQ(Time::time(), time);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    int frames = 1;
    while (Time::time() - Time::fixedTime() >= Time::fixedDeltaTime() && frames < 100) {
        EXPECT_LE(StepsOf(world), Runtime::kMaxFixedStepsPerFrame);
        ++frames;
    }
    EXPECT_LT(frames, 100);
}

TEST(FrameClock, SecondsToTicksSaturatesInsteadOfWrapping) {
    const int64_t limit = int64_t{1} << 62;
    EXPECT_EQ(Time::SecondsToTicks(1e30), limit);
    EXPECT_EQ(Time::SecondsToTicks(-1e30), -limit);
    EXPECT_EQ(Time::SecondsToTicks(std::nan("")), 0);
    EXPECT_EQ(Time::SecondsToTicks(1.0 / 60.0), 120000);
}

}  // namespace
}  // namespace engine
