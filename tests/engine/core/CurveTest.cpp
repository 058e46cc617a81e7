/*
 * Checks the two keyed lookups, Curve for numbers and Gradient for colours. Both keep their keys
 * sorted by time, interpolate between neighbours and hold the end values outside the keys. Curve
 * segments are shaped by the slopes stored in their keys, whereas a gradient mixes linearly and
 * follows separate key lists for colour and alpha. Exact comparison is used where a key's value
 * should come back untouched, and a tolerance in most places where values are blended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Log.h"

using engine::Color;
using engine::Curve;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::Keyframe;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Compares each channel on its own and prints the whole colour, so a failure shows which channel
// is off and in what context.
void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual.ToString();
}

}  // namespace

TEST(Curve, EmptyAndSingleKeyCurvesAreConstant) {
    Curve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.Length(), 0);

    Curve one;
    one.AddKey(2.0f, 7.0f);
    for (float t : {-10.0f, 2.0f, 5.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(Curve, HoldsEndValuesOutsideItsKeys) {
    Curve c = Curve::Linear(1.0f, 3.0f, 2.0f, 5.0f);
    EXPECT_EQ(c.Evaluate(-100.0f), 3.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(100.0f), 5.0f);
    // Has to be answered by the end check, since interpolating with an infinite time would produce
    // NaN.
    EXPECT_EQ(c.Evaluate(INFINITY), 5.0f);
}

// Tangents are per unit of time, so a linear curve stays a straight line whatever its duration.
TEST(Curve, LinearIsStraightOverAnyDuration) {
    for (float duration : {0.01f, 1.0f, 10.0f, 250.0f}) {
        Curve c = Curve::Linear(0.0f, -1.0f, duration, 3.0f);
        // 0.125 is exact in binary, so the loop reaches s = 1 precisely and tests the last key
        // too.
        for (float s = 0.0f; s <= 1.0f; s += 0.125f) {
            EXPECT_NEAR(c.Evaluate(s * duration), -1.0f + 4.0f * s, 1e-4f) << duration << " at " << s;
        }
    }
}

TEST(Curve, EaseInOutIsSymmetricAndFlatAtItsEnds) {
    Curve c = Curve::EaseInOut(0.0f, 0.0f, 4.0f, 1.0f);
    EXPECT_NEAR(c.Evaluate(2.0f), 0.5f, 1e-6f);
    // The ease curve gives 0.15625 a quarter of the way along and 0.84375 at three quarters, which
    // add up to 1.
    EXPECT_NEAR(c.Evaluate(1.0f) + c.Evaluate(3.0f), 1.0f, 1e-6f);
    EXPECT_LT(c.Evaluate(1.0f), 0.25f);  // slower than linear near the start
    const float h = 1e-3f;
    // A difference over a tiny step approximates the slope, which should be zero at both ends.
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0.0f)) / h, 0.0f, 1e-2f);
    EXPECT_NEAR((c.Evaluate(4.0f) - c.Evaluate(4.0f - h)) / h, 0.0f, 1e-2f);

    Curve flat = Curve::Constant(0.0f, 3.0f, 2.5f);
    for (float t : {0.0f, 0.7f, 1.5f, 3.0f}) EXPECT_EQ(flat.Evaluate(t), 2.5f) << t;
}

TEST(Curve, KeysStaySortedAndEachSegmentUsesItsNeighbours) {
    Curve c;
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
    // The returned index is the key's place after sorting: time 0 goes in front of time 2 and so
    // also gets 0.
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 1);
    // Slopes are given here, unlike the flat ones above. The middle of the last segment is the
    // average 25 plus (0 - 5) / 8, which is 24.375.
    EXPECT_EQ(c.AddKey(Keyframe(3.0f, 30.0f, 5.0f, 5.0f)), 3);
    ASSERT_EQ(c.Length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.Keys()[i].time, static_cast<float>(i));
    EXPECT_EQ(c.Evaluate(1.0f), 10.0f);
    EXPECT_NEAR(c.Evaluate(1.5f), 15.0f, 1e-5f);  // flat tangents: the midpoint of each segment
    // The last key arrives rising at slope 5, so that segment sags below its midpoint.
    EXPECT_NEAR(c.Evaluate(2.5f), 24.375f, 1e-5f);
}

TEST(Curve, SameTimeKeysMakeAStep) {
    Curve c;
    c.AddKey(0.0f, 0.0f);
    c.AddKey(1.0f, 0.0f);
    // Of two keys at the same time, the one added later sorts second. The segment up to 1
    // therefore stays at 0, and from exactly 1 the value is 5.
    c.AddKey(1.0f, 5.0f);
    c.AddKey(2.0f, 5.0f);
    EXPECT_EQ(c.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(1.5f), 5.0f);
}

TEST(Curve, NonFiniteKeysAreRejectedWithAWarning) {
    LogCapture log;
    Curve c;
    EXPECT_EQ(c.AddKey(NAN, 1.0f), -1);
    EXPECT_EQ(c.AddKey(INFINITY, 1.0f), -1);
    EXPECT_EQ(c.AddKey(Keyframe(0.0f, NAN)), -1);
    EXPECT_EQ(c.Length(), 0);
    // One warning for each refused key, whether the time or the value was at fault.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Curve key rejected"), 3u);
}

TEST(Gradient, EmptyGradientIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    // With no colour keys the colour falls back to white, but the alpha keys still apply.
    Gradient onlyAlpha({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ExpectNear(onlyAlpha.Evaluate(0.25f), Color(1, 1, 1, 0.25f));
    Gradient onlyColour({{Color::Red(), 0.0f}}, {});
    EXPECT_EQ(onlyColour.Evaluate(0.9f), Color::Red());
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
    // Keys given out of order; the colour key's own alpha is ignored.
    Gradient g({{Color(0, 0, 1, 0.0f), 1.0f}, {Color(1, 0, 0, 0.0f), 0.0f}},
               {{1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 1.0f}});
    EXPECT_EQ(g.ColorKeys().front().time, 0.0f);
    ExpectNear(g.Evaluate(0.0f), Color(1, 0, 0, 1));
    // A quarter of the way between the two colour keys, yet halfway between the alpha keys at 0
    // and 0.5, so the two blends use different fractions.
    ExpectNear(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    ExpectNear(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.0f));
    ExpectNear(g.Evaluate(1.0f), Color(0, 0, 1, 1));
}

TEST(Gradient, TimeIsClampedAndInnerKeysHoldOutside) {
    Gradient g({{Color::Red(), 0.2f}, {Color::Blue(), 0.8f}}, {{0.5f, 0.5f}});
    EXPECT_EQ(g.Evaluate(-3.0f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(0.1f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(0.9f), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(g.Evaluate(7.0f), Color(0, 0, 1, 0.5f));
    // 0.5 lies midway between the keys at 0.2 and 0.8, giving an even mix, while the single alpha
    // key supplies 0.5 at each time.
    ExpectNear(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
}
