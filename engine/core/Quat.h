#pragma once

#include <string>

#include "engine/core/Vec3.h"

namespace engine {

// Unit quaternion for rotations in the left-handed frame. A positive angle about an axis turns
// clockwise when looking along the axis: positive yaw turns right, positive pitch looks down.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation from Euler angles in degrees: applies z, then x, then y.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quat AngleAxis(float angleDeg, Vec3 axis);
    // Forward axis along `forward`, up axis as close to `up` as possible. Identity for a zero
    // forward vector.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) gives this rotation.
    Vec3 EulerAngles() const;
    Quat Normalized() const;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
    Quat& operator*=(Quat o) { return *this = *this * o; }

    // Exact comparison of the four components.
    constexpr bool operator==(const Quat& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    // Same rotation within the engine's tolerance (q and -q are the same rotation).
    static bool ApproxEqual(Quat a, Quat b) { return Dot(a, b) > 1.0f - 1e-6f || Dot(a, b) < -1.0f + 1e-6f; }

    std::string ToString() const;
};

}  // namespace engine
