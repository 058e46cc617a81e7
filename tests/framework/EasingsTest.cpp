/*
 * Checks easing in two layers: the pure curves, reached by number through Easings::Interpolate,
 * and the progress that drives them, kept either in the caller's float or inside an Easer.
 * AllCurves pairs each number with its named function, so one loop can check the ends and the
 * dispatch of the whole table, while hand-worked values pin down single formulas. The timed
 * overload updates its progress by reference, so the steps of that test build on each other, as do
 * the updates of one Easer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utilities/Easer.h"
#include "framework/utilities/Easings.h"

using Function = Easings::Function;
using Varkon::Easer;

namespace {

struct Curve {
    Function function;
    float (*named)(float);
    const char* name;
};

// Rows must stand in the order of the Function numbers, because the first test compares each
// number with its row index. A new curve goes in at the same position in both.
constexpr Curve AllCurves[] = {
    {Function::Linear, &Easings::Linear, "Linear"},
    {Function::QuadraticEaseIn, &Easings::QuadraticEaseIn, "QuadraticEaseIn"},
    {Function::QuadraticEaseOut, &Easings::QuadraticEaseOut, "QuadraticEaseOut"},
    {Function::QuadraticEaseInOut, &Easings::QuadraticEaseInOut, "QuadraticEaseInOut"},
    {Function::CubicEaseIn, &Easings::CubicEaseIn, "CubicEaseIn"},
    {Function::CubicEaseOut, &Easings::CubicEaseOut, "CubicEaseOut"},
    {Function::CubicEaseInOut, &Easings::CubicEaseInOut, "CubicEaseInOut"},
    {Function::QuarticEaseIn, &Easings::QuarticEaseIn, "QuarticEaseIn"},
    {Function::QuarticEaseOut, &Easings::QuarticEaseOut, "QuarticEaseOut"},
    {Function::QuarticEaseInOut, &Easings::QuarticEaseInOut, "QuarticEaseInOut"},
    {Function::QuinticEaseIn, &Easings::QuinticEaseIn, "QuinticEaseIn"},
    {Function::QuinticEaseOut, &Easings::QuinticEaseOut, "QuinticEaseOut"},
    {Function::QuinticEaseInOut, &Easings::QuinticEaseInOut, "QuinticEaseInOut"},
    {Function::SineEaseIn, &Easings::SineEaseIn, "SineEaseIn"},
    {Function::SineEaseOut, &Easings::SineEaseOut, "SineEaseOut"},
    {Function::SineEaseInOut, &Easings::SineEaseInOut, "SineEaseInOut"},
    {Function::CircularEaseIn, &Easings::CircularEaseIn, "CircularEaseIn"},
    {Function::CircularEaseOut, &Easings::CircularEaseOut, "CircularEaseOut"},
    {Function::CircularEaseInOut, &Easings::CircularEaseInOut, "CircularEaseInOut"},
    {Function::ExponentialEaseIn, &Easings::ExponentialEaseIn, "ExponentialEaseIn"},
    {Function::ExponentialEaseOut, &Easings::ExponentialEaseOut, "ExponentialEaseOut"},
    {Function::ExponentialEaseInOut, &Easings::ExponentialEaseInOut, "ExponentialEaseInOut"},
    {Function::ElasticEaseIn, &Easings::ElasticEaseIn, "ElasticEaseIn"},
    {Function::ElasticEaseOut, &Easings::ElasticEaseOut, "ElasticEaseOut"},
    {Function::ElasticEaseInOut, &Easings::ElasticEaseInOut, "ElasticEaseInOut"},
    {Function::BackEaseIn, &Easings::BackEaseIn, "BackEaseIn"},
    {Function::BackEaseOut, &Easings::BackEaseOut, "BackEaseOut"},
    {Function::BackEaseInOut, &Easings::BackEaseInOut, "BackEaseInOut"},
    {Function::BounceEaseIn, &Easings::BounceEaseIn, "BounceEaseIn"},
    {Function::BounceEaseOut, &Easings::BounceEaseOut, "BounceEaseOut"},
    {Function::BounceEaseInOut, &Easings::BounceEaseInOut, "BounceEaseInOut"},
};
// Stops the build when the table and the curve count differ, so a new curve can't slip past the
// loop below. A wrong order still compiles and shows up only when the test runs.
static_assert(std::size(AllCurves) == Easings::FunctionCount);

}  // namespace

TEST(Easings, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (size_t i = 0; i < std::size(AllCurves); ++i) {
        const Curve& c = AllCurves[i];
        EXPECT_EQ(static_cast<size_t>(c.function), i) << c.name << ": numbers follow the table order";
        EXPECT_NEAR(Easings::Interpolate(0.0f, c.function), 0.0f, 2e-6f) << c.name;
        EXPECT_NEAR(Easings::Interpolate(1.0f, c.function), 1.0f, 2e-6f) << c.name;
        // The number selects the curve of that name.
        for (float p : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            // Exact equality is meant here: both sides should run the same function on the same
            // input, so even a tiny difference means the number led to another curve.
            EXPECT_EQ(Easings::Interpolate(p, c.function), c.named(p)) << c.name << " at " << p;
        }
    }
    // These two ends must be exact. A bare power such as 2^(10(p - 1)) gives 1/1024 at 0 instead
    // of 0, and its mirrored ease-out would miss 1 by the same amount.
    EXPECT_EQ(Easings::ExponentialEaseIn(0.0f), 0.0f);
    EXPECT_EQ(Easings::ExponentialEaseOut(1.0f), 1.0f);
}

TEST(Easings, MidpointsFollowTheFormulas) {
    struct Case {
        Function function;
        float p;
        float expected;
    };
    // In-out curves squeeze the ease-in into the first half and mirror it in the second: quadratic
    // at 0.75 is 1 - 2 * 0.25^2 = 0.875. BackEaseIn at 0.5 is 0.5^3 - 0.5 * sin(pi / 2) = -0.375.
    // BounceEaseInOut at 0.25 is half of 1 - BounceEaseOut(0.5), so 0.5 * (1 - 0.71875) =
    // 0.140625.
    const Case cases[] = {
        {Function::QuadraticEaseOut, 0.5f, 0.75f},
        {Function::QuadraticEaseInOut, 0.75f, 0.875f},
        {Function::CubicEaseInOut, 0.25f, 0.0625f},
        {Function::QuarticEaseOut, 0.5f, 0.9375f},
        {Function::QuinticEaseInOut, 0.75f, 0.984375f},
        {Function::SineEaseIn, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Function::CircularEaseOut, 0.5f, std::sqrt(0.75f)},
        {Function::CircularEaseInOut, 0.75f, 0.5f * (std::sqrt(0.75f) + 1.0f)},
        {Function::ExponentialEaseInOut, 0.25f, 0.015625f},
        {Function::ExponentialEaseInOut, 0.75f, 0.984375f},
        {Function::ElasticEaseIn, 0.5f, std::sin(13.0f * 3.14159265f / 4.0f) / 32.0f},
        {Function::BackEaseIn, 0.5f, -0.375f},  // the back family overshoots below 0
        {Function::BackEaseOut, 0.5f, 1.375f},
        {Function::BounceEaseOut, 0.5f, 0.71875f},
        {Function::BounceEaseInOut, 0.25f, 0.140625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easings::Interpolate(c.p, c.function), c.expected, 1e-5f)
            << "function " << static_cast<int>(c.function) << " at " << c.p;
    }
}

TEST(Easings, NumbersOutsideTheTableGiveLinear) {
    // 31 is the first number after the last curve and -1 the one just before the first, so both
    // edges of the range are covered.
    for (int number : {31, -1, 1000}) {
        EXPECT_EQ(Easings::Interpolate(0.3f, static_cast<Function>(number)), 0.3f) << number;
    }
}

TEST(Easings, TimedInterpolateAdvancesClampsAndReverses) {
    float time = 0.0f;
    // Progress moves by frame time over duration, 0.5 / 2 = 0.25, before the curve is applied:
    // 0.25^2 = 0.0625. The float holds the linear progress, not the eased value.
    EXPECT_FLOAT_EQ(Easings::Interpolate(time, 2.0f, 0.5f, false, Function::QuadraticEaseIn), 0.0625f);
    EXPECT_FLOAT_EQ(time, 0.25f);
    EXPECT_EQ(Easings::Interpolate(time, 2.0f, 10.0f, false, Function::QuadraticEaseIn), 1.0f);
    EXPECT_EQ(time, 1.0f);
    // In reverse the same step is subtracted: 1 - 1 / 2 = 0.5, and the next one, 5 / 2, is cut off
    // at 0.
    Easings::Interpolate(time, 2.0f, 1.0f, true, Function::Linear);
    EXPECT_FLOAT_EQ(time, 0.5f);
    Easings::Interpolate(time, 2.0f, 5.0f, true, Function::Linear);
    EXPECT_EQ(time, 0.0f);

    // A zero duration finishes in the direction of travel, even on a frame of no time.
    Easings::Interpolate(time, 0.0f, 0.0f, false, Function::Linear);
    // Dividing here would be 0 / 0, a NaN that would stay in the caller's progress for good.
    EXPECT_EQ(time, 1.0f);
    Easings::Interpolate(time, 0.0f, 0.0f, true, Function::Linear);
    EXPECT_EQ(time, 0.0f);
}

TEST(Easer, UpdateAdvancesByTimeOverDurationAndClampsAtTheEnd) {
    Easer easer(Function::CubicEaseIn, 0.5f);
    EXPECT_EQ(easer.Duration(), 0.5f);
    EXPECT_EQ(easer.Function(), Function::CubicEaseIn);
    // 0.25 / 0.5 puts the progress at 0.5, and 0.5 cubed is 0.125.
    easer.Update(0.25f);
    EXPECT_FLOAT_EQ(easer.InterpolatedValue(), 0.125f);

    easer.Update(3.0f);  // a step past the whole duration jumps to the end and stays there
    EXPECT_EQ(easer.InterpolatedValue(), 1.0f);
    easer.Update(0.1f);
    EXPECT_EQ(easer.InterpolatedValue(), 1.0f);

    easer.Reset();
    EXPECT_EQ(easer.InterpolatedValue(), 0.0f);
    easer.SetDuration(2.0f);  // the speed follows the new duration
    // With the new duration the progress is 1 / 2, giving 0.125 again. At the old 0.5 it would
    // have run to the end and given 1. The cubic curve survives the reset.
    easer.Update(1.0f);
    EXPECT_FLOAT_EQ(easer.InterpolatedValue(), 0.125f);
}

TEST(Easer, ZeroDurationFinishesAtOnceEvenOnAPausedFrame) {
    // A default easer has a duration of 0 too, until one is set.
    for (Easer easer : {Easer(Function::SineEaseOut, 0.0f), Easer()}) {
        EXPECT_EQ(easer.Duration(), 0.0f);
        easer.Update(0.0f);
        EXPECT_EQ(easer.InterpolatedValue(), 1.0f);
        EXPECT_FALSE(std::isnan(easer.InterpolatedValue()));
    }
}
