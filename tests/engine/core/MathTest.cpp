/*
 * Pins down the numeric edge behaviour of the math types: angles that wrap, tolerance against
 * exact equality, smoothing that may not overshoot, and which edges belong to a shape. The tests
 * are independent and share just the two small helpers below. Results that pass through rounding
 * are compared with a tolerance. Where a function has to land on a value or leave it alone,
 * EXPECT_EQ demands the exact float, so loosening such a check gives up part of the contract.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

using engine::Bounds;
using engine::LayerMask;
using engine::Mathf;
using engine::Quat;
using engine::Ray;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks the axes separately with an absolute tolerance, so a failure names the axis and still
// prints the whole vector.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

// Half-open on purpose: 360 fails, because it is the same angle as 0 and one angle should have one
// reading.
bool InDegreeRange(float a) { return a >= 0.0f && a < 360.0f; }

}  // namespace

TEST(Quat, EulerAnglesReadBackInRangeAndRebuildTheSameRotation) {
    const Vec3 cases[] = {
        {0, 0, 0},       {-0.001f, 0, 0}, {0, 359.999f, 0},  {0, 0, -0.01f},  {0.5f, 359.5f, 0.25f},
        {359.9f, 0.1f, 359.9f}, {10, 20, 30}, {300, 200, 100}, {89.5f, 45, 0}, {270.5f, 10, 350},
    };
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Vec3 back = q.EulerAngles();
        EXPECT_TRUE(InDegreeRange(back.x) && InDegreeRange(back.y) && InDegreeRange(back.z))
            << e.ToString() << " -> " << back.ToString();
        // Compares rotations instead of angles, since an input such as -0.001 cannot come back as
        // itself within [0, 360).
        EXPECT_TRUE(Quat::ApproxEqual(Quat::Euler(back), q)) << e.ToString() << " -> " << back.ToString();
    }
}

TEST(Quat, EulerAnglesOfAnOrdinaryRotationAreTheOnesGiven) {
    ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quat::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Vec3, ExactEqualityAndTolerantZeroDisagreeOnTinyVectors) {
    // The two lengths bracket the tolerance: 1e-6 counts as zero and 1e-4 does not, while
    // operator== already tells 1e-6 from zero.
    Vec3 tiny{1e-6f, 0, 0};
    EXPECT_FALSE(tiny == Vec3::Zero());
    EXPECT_TRUE(tiny.IsZero());
    EXPECT_TRUE(Vec3::ApproxEqual(tiny, Vec3::Zero()));

    Vec3 small{1e-4f, 0, 0};
    EXPECT_FALSE(small.IsZero());
    EXPECT_FALSE(Vec3::ApproxEqual(small, Vec3::Zero()));
    EXPECT_TRUE(Vec2(1e-6f, 0).IsZero());
    EXPECT_FALSE(Vec2(1e-6f, 0) == Vec2::Zero());
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    struct Case { float from, to, delta; };
    // The delta lies in (-180, 180]: 10 - 350 = -340 wraps to 20, and a half turn comes out as
    // +180 from either side. Whole turns drop out, so 720 to 30 is 30.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 30, 30}, {-30, 30, 60}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The result is not wrapped: half of the 20 degree delta is added to 350, giving 360 and not
    // 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::NormalizeAngle180(270), -90, 1e-4f);
    // Adding 360 to -1e-7 rounds to exactly 360 in a float, which would leave the half-open range,
    // so the expected answer is 0.
    EXPECT_EQ(Mathf::NormalizeAngle360(-1e-7f), 0.0f);
}

TEST(Vec3, AnglesBetweenVectors) {
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90, 1e-4f);
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Back()), 180, 1e-3f);
    // A zero vector has no direction; the angle is defined as 0 here instead of the NaN a division
    // by its length would give.
    EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 0.0f);
    // The axis decides the sign: seen about Up, turning from Forward to Right is positive and to
    // Left is negative.
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90, 1e-4f);
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90, 1e-4f);
}

TEST(Vec3, MoveTowardsArrivesWithoutPassingTheTarget) {
    Vec3 target{3, -4, 0};
    Vec3 p = Vec3::Zero();
    float previous = Vec3::Distance(p, target);
    // The target is 5 away, so seven steps of 0.7 cover 4.9 and the eighth has to land on it
    // exactly. The limit of 20 ends the loop if that exact match is never reached.
    for (int i = 0; i < 20 && !(p == target); ++i) {
        p = Vec3::MoveTowards(p, target, 0.7f);
        float d = Vec3::Distance(p, target);
        EXPECT_LT(d, previous);
        previous = d;
    }
    EXPECT_EQ(p, target);

    float f = 0.0f;
    // Arrives on the fourth step (0.3, 0.6, 0.9, 1.0); the other six check that it stays there.
    for (int i = 0; i < 10; ++i) f = Mathf::MoveTowards(f, 1.0f, 0.3f);
    EXPECT_EQ(f, 1.0f);
}

TEST(Vec3, ClampMagnitudeShortensOnlyLongVectors) {
    ExpectNear(Vec3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0});
    // Length 5 shortened to 1 scales each component by 0.2, which keeps the direction.
    ExpectNear(Vec3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vec3::ClampMagnitude({0.5f, 0, 0}, 1), Vec3(0.5f, 0, 0));
    // Zero length with a zero limit would be 0/0 if the vector were scaled without checking its
    // length first.
    EXPECT_EQ(Vec3::ClampMagnitude(Vec3::Zero(), 0), Vec3::Zero());
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // The steps run from far below the 0.3 s smoothing time to far above it. Even the shortest
    // covers about 16.7 s in 2000 iterations, ample time to settle.
    for (float dt : {1.0f / 120, 1.0f / 30, 0.25f, 2.0f}) {
        float value = 0.0f, velocity = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, dt);
            ASSERT_LE(value, 10.0f) << "dt " << dt << " step " << i;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f) << "dt " << dt;
    }
    // From above, with a target below zero.
    float value = 5.0f, velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, -5.0f, velocity, 0.2f, 1.0f / 60);
        ASSERT_GE(value, -5.0f);
    }
    EXPECT_NEAR(value, -5.0f, 1e-3f);

    // Speed carried from chasing a farther target must not carry it past a nearer one.
    velocity = 100.0f;
    value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndIgnoresEmptyFrames) {
    float value = 0.0f, velocity = 0.0f;
    const float dt = 1.0f / 60;
    for (int i = 0; i < 30; ++i) {
        float before = value;
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.5f, dt, 2.0f);
        // At speed 2 a frame may move at most 2/60, about 0.033; the extra one percent allows for
        // rounding.
        EXPECT_LE(value - before, 2.0f * dt * 1.01f);
    }
    // With a zero time step, a velocity worked out as distance over time would be undefined, so
    // the stored one has to survive untouched.
    float kept = velocity;
    EXPECT_EQ(Mathf::SmoothDamp(value, 1000.0f, velocity, 0.5f, 0.0f), value);
    EXPECT_EQ(velocity, kept);

    // A zero smooth time must not divide by zero.
    velocity = 0.0f;
    float snapped = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, dt);
    EXPECT_TRUE(std::isfinite(snapped) && std::isfinite(velocity));
    EXPECT_NEAR(snapped, 1.0f, 1e-3f);
}

TEST(Vec3, SmoothDampConvergesWithoutPassingTheTarget) {
    const Vec3 target{4, -2, 8};
    Vec3 p{-1, 3, 0}, velocity;
    const Vec3 approach = target - p;
    for (int i = 0; i < 1000; ++i) {
        p = Vec3::SmoothDamp(p, target, velocity, 0.4f, 0.1f);
        // Tests against the plane through the target at right angles to the starting path. The dot
        // product starts at -114 and turns positive only once the point has crossed that plane.
        ASSERT_LE(Vec3::Dot(p - target, approach), 0.0f) << "step " << i;
    }
    ExpectNear(p, target, 1e-3f);

    Vec3 fast{0, 0, 100};
    EXPECT_EQ(Vec3::SmoothDamp(Vec3::Zero(), Vec3::Forward(), fast, 1.0f, 0.1f), Vec3::Forward());
    EXPECT_EQ(fast, Vec3::Zero());

    // The speed limit bounds the length of a step, not each axis.
    Vec3 q, v;
    // Limiting each axis to 0.1 would allow a diagonal step of about 0.173, which the length check
    // below rejects.
    Vec3 next = Vec3::SmoothDamp(q, {100, 100, 100}, v, 0.5f, 0.1f, 1.0f);
    EXPECT_LE((next - q).Magnitude(), 0.1f * 1.0f * 1.01f);
    Vec3 kept = v;
    EXPECT_EQ(Vec3::SmoothDamp(next, {100, 100, 100}, v, 0.5f, 0.0f), next);
    EXPECT_EQ(v, kept);
}

TEST(Vec3, ToStringUsesShortestNumbers) {
    // 0.35f is not exactly 0.35, so the text holds the shortest digits that identify the float.
    // Whole numbers carry no decimals, and negative zero keeps its sign.
    EXPECT_EQ(Vec3(0.35f, 1, -2.5f).ToString(), "(0.35, 1, -2.5)");
    EXPECT_EQ(Vec2(0.1f, -0.0f).ToString(), "(0.1, -0)");
}

TEST(Rect, EdgesAndContainment) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 3).
    Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMax(), 5.0f);
    EXPECT_EQ(r.Center(), Vec2(3, 3.5f));
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({5, 3}));  // the far edge belongs to the neighbour
    EXPECT_FALSE(r.Contains({0.99f, 3}));

    // A negative size extends back from the given corner: 5 - 4 = 1 and 5 - 3 = 2, the same area
    // as r.
    Rect flipped(5, 5, -4, -3);
    EXPECT_EQ(flipped.XMin(), 1.0f);
    EXPECT_TRUE(flipped.Contains({3, 3}));
    EXPECT_EQ(Rect::MinMax(1, 2, 5, 5), r);
}

TEST(Ray, DirectionIsNormalised) {
    Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vec3::Forward());
    // Because the direction has length 1, the parameter is a distance: 2.5 gives z = 2.5, not 25.
    ExpectNear(ray.GetPoint(2.5f), {1, 0, 2.5f});
}

TEST(Bounds, MinMaxEncapsulateAndOverlap) {
    // The corners are passed in swapped order and have to be sorted before centre and size are
    // derived.
    Bounds b = Bounds::FromMinMax({1, 1, 1}, {-1, -1, -1});
    EXPECT_EQ(b.center, Vec3::Zero());
    EXPECT_EQ(b.Size(), Vec3(2, 2, 2));
    // The maximum face counts as inside, unlike the far edge of a Rect.
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));

    b.Encapsulate({3, 0, 0});
    EXPECT_EQ(b.Min(), Vec3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));

    // The second argument is the full size, so this box spans x from 3 to 5 and meets b at x = 3.
    // Centred at 4.5 it would start at 3.5 and miss.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));   // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // fully inside
}

TEST(LayerMask, LayersOutsideTheRangeAreNeverContained) {
    // 32 and -1 have to be dropped before shifting, as a shift by either is undefined for a 32-bit
    // value.
    LayerMask m = LayerMask::FromLayers({0, 5, 31, 32, -1});
    EXPECT_EQ(m.value, (1u << 0) | (1u << 5) | (1u << 31));
    for (int layer : {-1, 32, 100}) EXPECT_FALSE(LayerMask::All().Contains(layer)) << layer;
    EXPECT_TRUE(m.Contains(31));
    EXPECT_FALSE(m.Contains(1));
    EXPECT_FALSE(LayerMask::Empty().Contains(0));
}

TEST(LayerMask, DefaultQueriesSkipOnlyTheIgnoreLayer) {
    LayerMask d = LayerMask::DefaultQueries();
    for (int layer = 0; layer < 32; ++layer) EXPECT_EQ(d.Contains(layer), layer != LayerMask::IgnoreQueriesLayer) << layer;
    EXPECT_EQ(d, ~LayerMask::FromLayers({LayerMask::IgnoreQueriesLayer}));
    // Adding layer 2 completes the mask, which ties the ignored layer to number 2.
    EXPECT_EQ((d | LayerMask::FromLayers({2})), LayerMask::All());
    EXPECT_EQ((d & LayerMask::FromLayers({1, 2})), LayerMask::FromLayers({1}));
}
