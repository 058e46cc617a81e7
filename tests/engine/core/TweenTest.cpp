/*
 * Checks position tweens from start to end. Tween::Move registers a tween and returns a handle,
 * each world step advances the running tweens by scaled time and writes their transforms, and a
 * tween ends by finishing, being killed or losing its target. The running tweens are shared static
 * state, which is why several tests check RunningCount and the last one checks that nothing
 * outlives its World.
 */
#include <gtest/gtest.h>


#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/testing/World.h"
#include "tests/support/AllocationCounter.h"

using engine::Transform;
using engine::Tween;
using engine::TweenHandle;
using engine::TweenLoop;
using engine::Vec3;
using engine::testing::World;


namespace {

// Frames of 0.1 s: exact in ticks, so positions along a leg are exact multiples.
struct Fixture {
    World world{0.1f};
    // Comes after world, which has to exist before it can create the object.
    Transform* mover = world.CreateObject("Mover")->GetTransform();
};

}  // namespace

TEST(Tween, PingPongRunsOutAndBackOnLegsOfTheDuration) {
    Fixture f;
    f.mover->SetPosition({0, 1, 0});
    const TweenHandle h = Tween::Move(f.mover, {10, 1, 0}, 1.0f, TweenLoop::PingPong);
    ASSERT_TRUE(Tween::IsRunning(h));

    struct Case {
        int frames;  // total frames stepped so far
        float x;
    };
    // Each leg lasts ten frames. At 12 the way back has run for 0.2 s, so x is 10 - 2 = 8; at 25
    // the third leg is half done.
    const Case cases[] = {{0, 0.0f}, {3, 3.0f}, {10, 10.0f}, {12, 8.0f}, {20, 0.0f}, {25, 5.0f}, {30, 10.0f}};
    int stepped = 0;
    for (const Case& c : cases) {
        // Steps just the frames missing since the previous case, because the totals are
        // cumulative.
        f.world.Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(f.mover->GetPosition().x, c.x, 1e-4f) << "after " << c.frames << " frames";
        EXPECT_EQ(f.mover->GetPosition().y, 1.0f);
    }
    EXPECT_TRUE(Tween::IsRunning(h)) << "a ping-pong loop never ends by itself";
}

TEST(Tween, LegsStayExactOverALongRun) {
    World world{0.25f};
    Transform* mover = world.CreateObject("Mover")->GetTransform();
    mover->SetPosition({1, 2, 3});
    Tween::Move(mover, {4, 5, 6}, 0.5f, TweenLoop::PingPong);
    world.Step(4000);  // 1000 s: 1000 round trips
    // Exact equality: a leg is two frames of 0.25 s, and small errors added up over 4000 frames
    // would show here.
    EXPECT_EQ(mover->GetPosition(), (Vec3{1, 2, 3}));
    world.Step(2);
    EXPECT_EQ(mover->GetPosition(), (Vec3{4, 5, 6}));
}

TEST(Tween, OnceEndsExactlyOnTheTargetAndFinishes) {
    Fixture f;
    const TweenHandle h = Tween::Move(f.mover, {0, 0, 3}, 0.25f);
    f.world.Step(2);
    // 0.2 s of 0.25 s is 0.8 of the way, and 0.8 * 3 = 2.4.
    EXPECT_NEAR(f.mover->GetPosition().z, 2.4f, 1e-5f);
    f.world.Step(1);  // 0.3 s: past the end
    // The overshoot of 0.05 s is cut off, so the object gets the target itself and not an
    // extrapolated point.
    EXPECT_EQ(f.mover->GetPosition(), (Vec3{0, 0, 3}));
    EXPECT_FALSE(Tween::IsRunning(h));
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST(Tween, FollowsScaledTimeAndStandsStillWhenPaused) {
    Fixture f;
    Tween::Move(f.mover, {10, 0, 0}, 1.0f, TweenLoop::PingPong);
    engine::Time::SetTimeScale(0.0f);
    f.world.Step(5);
    EXPECT_EQ(f.mover->GetPosition().x, 0.0f);
    // Taken after some paused frames, so a write at the start of the pause does not count.
    const uint32_t changes = f.mover->GetChangeCount();
    f.world.Step(3);
    EXPECT_EQ(f.mover->GetChangeCount(), changes) << "a paused tween does not rewrite the transform";
    engine::Time::SetTimeScale(0.5f);
    f.world.Step(4);
    // Four frames at half speed make 0.2 s of tween time, a fifth of the way to 10.
    EXPECT_NEAR(f.mover->GetPosition().x, 2.0f, 1e-4f);
}

TEST(Tween, StopsSafelyWhenItsTargetIsDestroyed) {
    Fixture f;
    Transform* other = f.world.CreateObject("Other")->GetTransform();
    const TweenHandle doomed = Tween::Move(f.mover, {10, 0, 0}, 1.0f, TweenLoop::PingPong);
    const TweenHandle kept = Tween::Move(other, {0, 10, 0}, 1.0f, TweenLoop::PingPong);
    f.world.Step(2);
    engine::Object::Destroy(f.mover->GetGameObject());
    f.world.Step(3);
    EXPECT_FALSE(Tween::IsRunning(doomed));
    EXPECT_TRUE(Tween::IsRunning(kept));
    // The surviving tween has run for all five frames, 0.5 s, so removing its neighbour cost it no
    // update.
    EXPECT_NEAR(other->GetPosition().y, 5.0f, 1e-4f);

    // A child goes with its parent, and its tween with it, in the frame of the destruction.
    Transform* child = f.world.CreateObject("Child", other->GetGameObject())->GetTransform();
    const TweenHandle orphan = Tween::Move(child, {1, 1, 1}, 1.0f);
    engine::Object::DestroyImmediate(other->GetGameObject());
    f.world.Step(1);
    EXPECT_FALSE(Tween::IsRunning(kept));
    EXPECT_FALSE(Tween::IsRunning(orphan));
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST(Tween, KilledAndStaleHandlesAreHarmless) {
    Fixture f;
    const TweenHandle first = Tween::Move(f.mover, {10, 0, 0}, 1.0f, TweenLoop::PingPong);
    f.world.Step(2);
    Tween::Kill(first);
    EXPECT_FALSE(Tween::IsRunning(first));
    f.world.Step(2);
    EXPECT_NEAR(f.mover->GetPosition().x, 2.0f, 1e-4f) << "a killed tween leaves the object where it was";

    const TweenHandle second = Tween::Move(f.mover, {0, 0, 0}, 1.0f);  // reuses the slot
    // The slot is shared but the handles differ, which is how a stale one can be told from the
    // current one.
    EXPECT_NE(first, second);
    Tween::Kill(first);
    EXPECT_TRUE(Tween::IsRunning(second)) << "a stale handle does not reach the slot's new tween";
    // A default handle refers to no tween, and killing it has no effect.
    Tween::Kill(TweenHandle{});
}

TEST(Tween, ZeroDurationOrNoTargetDoesNotStartATween) {
    Fixture f;
    EXPECT_FALSE(Tween::Move(f.mover, {7, 0, 0}, 0.0f, TweenLoop::PingPong).IsValid());
    EXPECT_EQ(f.mover->GetPosition(), (Vec3{7, 0, 0})) << "a zero-length move lands at once";
    EXPECT_FALSE(Tween::Move(f.mover, {8, 0, 0}, -1.0f).IsValid());
    // NaN compares false with everything, so a test for duration <= 0 alone would let it through.
    EXPECT_FALSE(Tween::Move(f.mover, {9, 0, 0}, NAN).IsValid());
    EXPECT_FALSE(Tween::Move(nullptr, {1, 0, 0}, 1.0f).IsValid());
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST(Tween, RunningTweensAllocateNothingPerFrame) {
    Fixture f;
    for (int i = 0; i < 16; ++i) {
        Transform* t = f.world.CreateObject("Mover" + std::to_string(i))->GetTransform();
        Tween::Move(t, {static_cast<float>(i), 0, 0}, 0.7f, TweenLoop::PingPong);
    }
    // A few frames first, so one-time growth of buffers falls before the count is taken.
    f.world.Step(3);
    const long before = testsupport::Allocations();
    // 30 frames are 3 s, enough for legs of 0.7 s to turn round several times within the measured
    // stretch.
    f.world.Step(30);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
}

TEST(Tween, ShutdownForgetsEveryTween) {
    {
        Fixture f;
        Tween::Move(f.mover, {1, 0, 0}, 1.0f, TweenLoop::PingPong);
        EXPECT_EQ(Tween::RunningCount(), 1u);
    }
    // The first World went away with a tween still running; the new one has to start with none.
    World next;
    EXPECT_EQ(Tween::RunningCount(), 0u);
}
