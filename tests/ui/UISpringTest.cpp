/*
 * Checks the spring that moves interface elements, in its two parts. Forces and fixed steps change
 * the velocity and position, while the frame update lets a displayed position follow and writes it
 * to a rectangle as its size. A force may arrive at once or in equal portions over several steps.
 * Many tests leave the spring without Adjust or a rectangle, so that one effect can be measured
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "ui/UI_Spring.h"

using engine::Vec2;
using Varkon::UserInterface::UI_Spring;
using Varkon::UserInterface::UI_SpringForce;

namespace {

// Without Adjust the spring neither pulls nor damps, so the velocity shows exactly what the
// forces delivered.
TEST(UISpring, ForceOfDistributionZeroOrOneActsLikeAPlainVector) {
    // Below 2 there is nothing to spread, so even a negative count must deliver the whole force at
    // once.
    for (int distribution : {0, 1, -3}) {
        SCOPED_TRACE(distribution);
        UI_Spring plain(nullptr, {}, 0.0f), spread(nullptr, {}, 0.0f);
        plain.AddForce(Vec2{4, -2});
        spread.AddForce(UI_SpringForce({4, -2}, distribution));
        EXPECT_EQ(spread.Velocity(), plain.Velocity());
        EXPECT_EQ(spread.Position(), plain.Position());
        plain.FixedUpdate();
        spread.FixedUpdate();
        EXPECT_EQ(spread.Velocity(), Vec2(4, -2)) << "nothing was queued";
    }
}

TEST(UISpring, DistributedForceArrivesOneEqualPortionPerStep) {
    struct Case {
        int distribution;
        int steps;  // over which it arrives
    } const cases[] = {{2, 2}, {5, 5}, {100, 100}, {250, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distribution);
        UI_Spring spring(nullptr, {}, 0.0f);
        spring.AddForce(UI_SpringForce({10, 20}, c.distribution));
        const Vec2 portion = Vec2(10, 20) / float(c.steps);
        EXPECT_NEAR(spring.Velocity().x, portion.x, 1e-5f);
        // The first portion arrives with AddForce itself, so one step fewer is needed. For 5 the
        // portion is (2, 4): x is 2 at once and 10 after four steps. A count of 250 is cut to 100
        // portions.
        for (int step = 1; step < c.steps; ++step) spring.FixedUpdate();
        EXPECT_NEAR(spring.Velocity().x, 10.0f, 1e-3f);
        EXPECT_NEAR(spring.Velocity().y, 20.0f, 1e-3f);
        spring.FixedUpdate();
        EXPECT_NEAR(spring.Velocity().y, 20.0f, 1e-3f) << "nothing more after the last portion";
    }
}

TEST(UISpring, OverlappingDistributedForcesAddUp) {
    UI_Spring spring(nullptr, {}, 0.0f);
    spring.AddForce(UI_SpringForce({4, 0}, 4));
    spring.FixedUpdate();
    // Two of the four portions of the first force have arrived by now. Both queues have two left
    // once this force is added, so five steps are more than enough.
    spring.AddForce(UI_SpringForce({0, 6}, 3));
    for (int i = 0; i < 5; ++i) spring.FixedUpdate();
    EXPECT_NEAR(spring.Velocity().x, 4.0f, 1e-5f);
    EXPECT_NEAR(spring.Velocity().y, 6.0f, 1e-5f);
}

TEST(UISpring, SettlesAtRestAndResetEmptiesTheQueue) {
    UI_Spring spring(nullptr, {30, 30}, 0.0f);
    spring.Adjust(UI_Spring::Data::Default);
    spring.AddForce(UI_SpringForce({50, -20}, 10));
    for (int i = 0; i < 400; ++i) spring.FixedUpdate();
    EXPECT_NEAR(spring.Position().x, 30.0f, 1e-2f);
    EXPECT_NEAR(spring.Position().y, 30.0f, 1e-2f);

    // One of the 50 portions arrives here and 49 wait when Reset is called. Reset goes to zero,
    // not to the rest position (30, 30), so both springs are then pulled alike, and a leftover
    // portion of (1, 1) would set them apart.
    spring.AddForce(UI_SpringForce({50, 50}, 50));
    spring.Reset();
    EXPECT_EQ(spring.Position(), Vec2());
    EXPECT_EQ(spring.Velocity(), Vec2());
    UI_Spring fresh(nullptr, {30, 30}, 0.0f);
    fresh.Adjust(UI_Spring::Data::Default);
    for (int i = 0; i < 3; ++i) {
        spring.FixedUpdate();
        fresh.FixedUpdate();
    }
    EXPECT_EQ(spring.Velocity(), fresh.Velocity()) << "no queued portion survived the reset";
}

TEST(UISpring, DisplayFollowsOnFrameTimeAndDrivesTheSize) {
    engine::testing::World world;
    auto* rect = world.CreateObject("Crosshair")->AddComponent<engine::RectTransform>();
    UI_Spring spring(rect, {}, 10.0f);
    spring.AddForce(Vec2{40, 20});

    spring.Update(0.0f);
    EXPECT_EQ(spring.LerpedPosition(), Vec2()) << "a paused frame moves nothing";
    // The fraction is speed times frame time: 10 * 0.05 = 0.5, half of 40. The next update would
    // give 10 * 1 = 10 without the clamp and overshoot.
    spring.Update(0.05f);
    EXPECT_NEAR(spring.LerpedPosition().x, 20.0f, 1e-4f);
    EXPECT_EQ(rect->GetSizeDelta(), spring.LerpedPosition());
    spring.Update(1.0f);
    EXPECT_EQ(spring.LerpedPosition(), Vec2(40, 20)) << "the fraction is clamped to 1";

    // A speed of 0 means no smoothing, so the size is right even with a frame time of 0.
    UI_Spring unsmoothed(rect, {}, 0.0f);
    unsmoothed.AddForce(Vec2{7, 3});
    unsmoothed.Update(0.0f);
    EXPECT_EQ(rect->GetSizeDelta(), Vec2(7, 3));
}

TEST(UISpring, BadNumbersNeverReachTheRectangle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    engine::testing::World world;
    auto* rect = world.CreateObject("Crosshair")->AddComponent<engine::RectTransform>();
    UI_Spring spring(rect, {10, 10}, inf);
    spring.Adjust(UI_Spring::Data::Default);
    spring.AddForce(Vec2{nan, 1});
    spring.AddForce(UI_SpringForce({inf, 0}, 10));
    spring.Scale = inf;
    spring.FixedUpdate();
    // Infinity times 0 is NaN, so here the fraction itself goes bad, not just the forces.
    spring.Update(0.0f);
    spring.Update(nan);
    const Vec2 size = rect->GetSizeDelta();
    EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y));

    // The spring still works once the numbers are sane again.
    spring.Scale = 1.0f;
    // Without smoothing the rectangle shows the position directly. It can reach the rest value 10
    // only if no NaN was stored, because NaN stays in every sum it enters.
    spring.LerpSpeed = 0.0f;
    for (int i = 0; i < 400; ++i) spring.FixedUpdate();
    spring.Update(0.02f);
    EXPECT_NEAR(rect->GetSizeDelta().x, 10.0f, 1e-2f);
}

}  // namespace
