/*
 * A two-float vector passed mostly by value, with its arithmetic and geometry inline. MoveTowards
 * and ClampMagnitude compare squared lengths and take a root only when they have to scale. The
 * small thresholds are in different units: Normalized tests a length, IsZero a squared length and
 * Angle a product of two lengths, so the constants can't be swapped.
 */
#pragma once

#include <string>

#include "engine/core/Mathf.h"

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other index is y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }

    // Exact comparison, component by component, with no tolerance.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the length is 1e-5 or less.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    // "Is zero": squared length below 1e-10.
    bool IsZero() const { return SqrMagnitude() < 1e-10f; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    bool HasNaN() const { return std::isnan(x) || std::isnan(y); }

    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // A target within maxDelta is returned exactly, so the motion never overshoots; a negative
    // maxDelta moves away from it. From (0, 0) to (3, 4) by 2, the squared distance 25 exceeds 4,
    // giving (0.6, 0.8) * 2 = (1.2, 1.6).
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 d = target - current;
        float sq = d.SqrMagnitude();
        // Equal points return here first, since with a negative maxDelta they would go on to
        // divide 0 by 0.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        return current + d / std::sqrt(sq) * maxDelta;
    }
    static Vec2 ClampMagnitude(Vec2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // For (3, 4) and a limit of 2.5, 25 exceeds 6.25 and the result is (1.5, 2).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vec2 from, Vec2 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when the shortest turn from `from` to `to` is counter-clockwise.
    static float SignedAngle(Vec2 from, Vec2 to) {
        // The 2D cross product: from (1, 0) to (0, 1) it is 1, so the angle is +90 degrees.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }

    std::string ToString() const;
};

inline Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
