/*
 * Evaluates easing curves as pure functions of normalised time, chosen through one switch. The
 * second Interpolate also advances a time owned by the caller and then goes through that same
 * switch. Ease-in curves start slowly and ease-out curves are their mirror image, 1 - in(1 - p).
 * The in-out curves squeeze both into half the range each, and their two branches must meet at 0.5
 * or the motion would jump halfway.
 */
#include "framework/utilities/Easings.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace {

constexpr float Pi = engine::Mathf::PI;
constexpr float HalfPi = Pi / 2.0f;

}  // namespace

float Easings::Interpolate(float p, Function function) {
    switch (function) {
        case Function::QuadraticEaseIn: return QuadraticEaseIn(p);
        case Function::QuadraticEaseOut: return QuadraticEaseOut(p);
        case Function::QuadraticEaseInOut: return QuadraticEaseInOut(p);
        case Function::CubicEaseIn: return CubicEaseIn(p);
        case Function::CubicEaseOut: return CubicEaseOut(p);
        case Function::CubicEaseInOut: return CubicEaseInOut(p);
        case Function::QuarticEaseIn: return QuarticEaseIn(p);
        case Function::QuarticEaseOut: return QuarticEaseOut(p);
        case Function::QuarticEaseInOut: return QuarticEaseInOut(p);
        case Function::QuinticEaseIn: return QuinticEaseIn(p);
        case Function::QuinticEaseOut: return QuinticEaseOut(p);
        case Function::QuinticEaseInOut: return QuinticEaseInOut(p);
        case Function::SineEaseIn: return SineEaseIn(p);
        case Function::SineEaseOut: return SineEaseOut(p);
        case Function::SineEaseInOut: return SineEaseInOut(p);
        case Function::CircularEaseIn: return CircularEaseIn(p);
        case Function::CircularEaseOut: return CircularEaseOut(p);
        case Function::CircularEaseInOut: return CircularEaseInOut(p);
        case Function::ExponentialEaseIn: return ExponentialEaseIn(p);
        case Function::ExponentialEaseOut: return ExponentialEaseOut(p);
        case Function::ExponentialEaseInOut: return ExponentialEaseInOut(p);
        case Function::ElasticEaseIn: return ElasticEaseIn(p);
        case Function::ElasticEaseOut: return ElasticEaseOut(p);
        case Function::ElasticEaseInOut: return ElasticEaseInOut(p);
        case Function::BackEaseIn: return BackEaseIn(p);
        case Function::BackEaseOut: return BackEaseOut(p);
        case Function::BackEaseInOut: return BackEaseInOut(p);
        case Function::BounceEaseIn: return BounceEaseIn(p);
        case Function::BounceEaseOut: return BounceEaseOut(p);
        case Function::BounceEaseInOut: return BounceEaseInOut(p);
        case Function::Linear:
        default: return Linear(p);
    }
}

float Easings::Interpolate(float& currentTime, float duration, float deltaTime, bool reverse, Function function) {
    if (duration > 0.0f) {
        // With duration 2 and deltaTime 0.5 the step is 0.25, so a time of 0.9 stops at 1 going
        // forward and 0.1 stops at 0 in reverse. Reverse retraces the same curve; it does not swap
        // ease-in for ease-out.
        const float step = deltaTime / duration;
        currentTime = engine::Mathf::Clamp(reverse ? currentTime - step : currentTime + step, 0.0f, 1.0f);
    } else {
        // deltaTime / 0 would be NaN on a paused frame and stick in currentTime for good.
        currentTime = reverse ? 0.0f : 1.0f;
    }
    return Interpolate(currentTime, function);
}

float Easings::Linear(float p) { return p; }

float Easings::QuadraticEaseIn(float p) { return p * p; }
// Equals 1 - (1 - p)^2: p = 0.5 gives -(0.5 * -1.5) = 0.75.
float Easings::QuadraticEaseOut(float p) { return -(p * (p - 2.0f)); }
float Easings::QuadraticEaseInOut(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    return (-2.0f * p * p) + (4.0f * p) - 1.0f;
}

float Easings::CubicEaseIn(float p) { return p * p * p; }
float Easings::CubicEaseOut(float p) {
    const float f = p - 1.0f;
    // f runs from -1 to 0 and an odd power keeps its sign, so adding 1 lifts the curve to 0 ... 1:
    // p = 0.5 gives -0.125 + 1 = 0.875.
    return f * f * f + 1.0f;
}
float Easings::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // f runs from -1 to 0 over the second half; at p = 0.5 this branch gives 0.5 * -1 + 1 = 0.5,
    // where the first one ends.
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float Easings::QuarticEaseIn(float p) { return p * p * p * p; }
float Easings::QuarticEaseOut(float p) {
    const float f = p - 1.0f;
    // A fourth power would lose the sign of f, so one factor is turned round to 1 - p, which makes
    // this 1 - f^4: p = 0.5 gives 0.9375.
    return f * f * f * (1.0f - p) + 1.0f;
}
float Easings::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    const float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseIn(float p) { return p * p * p * p * p; }
float Easings::QuinticEaseOut(float p) {
    const float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float Easings::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

// The quarter of the sine wave that rises from -1 to 0, lifted by 1.
float Easings::SineEaseIn(float p) { return std::sin((p - 1.0f) * HalfPi) + 1.0f; }
float Easings::SineEaseOut(float p) { return std::sin(p * HalfPi); }
float Easings::SineEaseInOut(float p) { return 0.5f * (1.0f - std::cos(p * Pi)); }

// A quarter circle. The root is real only while p lies in -1 ... 1, so an unclamped time above 1
// gives NaN.
float Easings::CircularEaseIn(float p) { return 1.0f - std::sqrt(1.0f - (p * p)); }
float Easings::CircularEaseOut(float p) { return std::sqrt((2.0f - p) * p); }
float Easings::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
    // The product under the root is 0 at p = 0.5 and 1 at p = 1, so this half runs from 0.5 to 1.
    return 0.5f * (std::sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}

// The exponential family would stop 2^-10 short of its ends without the explicit end cases.
float Easings::ExponentialEaseIn(float p) { return p == 0.0f ? p : std::exp2(10.0f * (p - 1.0f)); }
float Easings::ExponentialEaseOut(float p) { return p == 1.0f ? p : 1.0f - std::exp2(-10.0f * p); }
float Easings::ExponentialEaseInOut(float p) {
    // Exact comparison is enough for clamped times, which land on exactly 0 or 1.
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * std::exp2((20.0f * p) - 10.0f);
    return -0.5f * std::exp2((-20.0f * p) + 10.0f) + 1.0f;
}

// The sine makes 3.25 turns and ends on a crest, so p = 1 gives 1 while the power of two keeps the
// early swings small.
float Easings::ElasticEaseIn(float p) { return std::sin(13.0f * HalfPi * p) * std::exp2(10.0f * (p - 1.0f)); }
float Easings::ElasticEaseOut(float p) {
    // The + 1 shifts the phase so that the sine is -1 at p = 0, which cancels the added 1 and
    // starts the curve at 0.
    return std::sin(-13.0f * HalfPi * (p + 1.0f)) * std::exp2(-10.0f * p) + 1.0f;
}
float Easings::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * std::sin(13.0f * HalfPi * (2.0f * p)) * std::exp2(10.0f * ((2.0f * p) - 1.0f));
    // The ease-out's phase shift is already included here: (2p - 1) + 1 is 2p.
    return 0.5f * (std::sin(-13.0f * HalfPi * (2.0f * p)) * std::exp2(-10.0f * ((2.0f * p) - 1.0f)) + 2.0f);
}

// The sine term pulls the curve below 0 before it rises: p = 0.5 gives 0.125 - 0.5 = -0.375, and
// BackEaseOut mirrors that to 1.375.
float Easings::BackEaseIn(float p) { return p * p * p - p * std::sin(p * Pi); }
float Easings::BackEaseOut(float p) {
    const float f = 1.0f - p;
    return 1.0f - (f * f * f - f * std::sin(f * Pi));
}
float Easings::BackEaseInOut(float p) {
    if (p < 0.5f) {
        const float f = 2.0f * p;
        return 0.5f * (f * f * f - f * std::sin(f * Pi));
    }
    // f falls from 1 to 0 here, the mirrored time of the second half.
    const float f = 2.0f - 2.0f * p;
    return 0.5f * (1.0f - (f * f * f - f * std::sin(f * Pi))) + 0.5f;
}

float Easings::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }
float Easings::BounceEaseOut(float p) {
    // Four parabolas that touch 1 at p = 4/11, 8/11, 9/10 and 1, with shallower dips each time;
    // the first dip reaches 0.7 at p = 6/11. The tests must stay in rising order, as each relies
    // on the earlier ones having failed.
    if (p < 4.0f / 11.0f) return (121.0f * p * p) / 16.0f;
    if (p < 8.0f / 11.0f) return (363.0f / 40.0f * p * p) - (99.0f / 10.0f * p) + 17.0f / 5.0f;
    if (p < 9.0f / 10.0f) return (4356.0f / 361.0f * p * p) - (35442.0f / 1805.0f * p) + 16061.0f / 1805.0f;
    return (54.0f / 5.0f * p * p) - (513.0f / 25.0f * p) + 268.0f / 25.0f;
}
float Easings::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * p));
    return 0.5f * BounceEaseOut(2.0f * p - 1.0f) + 0.5f;
}
