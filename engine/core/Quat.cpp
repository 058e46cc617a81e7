/*
 * Builds, combines and converts rotations held as quaternions. Angles come in as degrees, are
 * halved and turned into radians, and go back out as degrees. LookRotation builds an orthonormal
 * basis and reads the quaternion off its matrix, and falls back on FromToRotation when the basis
 * degenerates. The blending functions first negate one input if needed, because q and -q are the
 * same rotation and only one of them gives the short way round. Degenerate vectors and lengths end
 * as Identity rather than as NaN.
 */
#include "engine/core/Quat.h"

#include "engine/core/Format.h"

namespace engine {

Quat Quat::AngleAxis(float angleDeg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.IsZero()) return Identity();
    // A quaternion carries half the turn: 90 degrees about up gives half = 45 degrees and (0,
    // 0.707, 0, 0.707).
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

namespace {

// Quaternion of a rotation matrix given by its three columns (right, up, forward).
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes its root from a component that is large enough to divide by; dividing by
    // one near zero would magnify rounding. A half turn about up has trace -1 and m11 = 1, so the
    // third branch gets s = 4 and returns (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 AnyPerpendicular(Vec3 v) {
    Vec3 p = Vec3::Cross(v, Vec3::Right());
    // The cross product with right vanishes when v lies along right, and up is then certain to be
    // perpendicular to v.
    if (p.SqrMagnitude() < 1e-6f) p = Vec3::Cross(v, Vec3::Up());
    return p.Normalized();
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.IsZero()) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: take the shortest turn from world forward instead.
        return FromToRotation(Vec3::Forward(), f);
    }
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.IsZero() || b.IsZero()) return Identity();
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite vectors both the cross product and 1 + d vanish, so the axis must be picked
    // separately.
    if (d <= -1.0f + 1e-6f) return AngleAxis(180.0f, AnyPerpendicular(a));
    Vec3 c = Vec3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which is in the ratio
    // of sin to cos of the half angle. Right to up gives (0, 0, 1, 1), normalized to 90 degrees
    // about z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::fabs(Dot(a, b));
    // Angles below roughly 0.16 degrees read as exactly zero, which RotateTowards relies on to
    // finish on its target and to avoid dividing by zero.
    if (d >= 1.0f - 1e-6f) return 0.0f;
    return std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f || !std::isfinite(len)) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // At small angles sin(theta) nears zero, so a normalized straight blend replaces the division
    // below.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix elements of R = Ry * Rx * Rz; see Euler().
    float m02 = 2 * (x * z + w * y);
    float m22 = 1 - 2 * (x * x + y * y);
    float m12 = 2 * (y * z - w * x);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m00 = 1 - 2 * (y * y + z * z);
    float m20 = 2 * (x * z - w * y);
    float cx = std::sqrt(m02 * m02 + m22 * m22);
    float ex, ey, ez;
    ex = std::atan2(-m12, cx);
    // m02, m22, m10 and m11 all carry the cosine of the pitch as a factor, so near zero their
    // ratios hold no usable angle.
    if (cx > 1e-6f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Mathf::NormalizeAngle360(ex * Mathf::Rad2Deg), Mathf::NormalizeAngle360(ey * Mathf::Rad2Deg),
            Mathf::NormalizeAngle360(ez * Mathf::Rad2Deg)};
}

std::string Quat::ToString() const {
    return "(" + ToText(x) + ", " + ToText(y) + ", " + ToText(z) + ", " + ToText(w) + ")";
}

}  // namespace engine
