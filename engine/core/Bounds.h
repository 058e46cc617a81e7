#pragma once

#include <cmath>

#include "engine/core/Vec3.h"

namespace engine {

// Axis-aligned box stored as centre and half-size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    // `size` is the full size of the box, as designers enter it.
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

    static Bounds FromMinMax(Vec3 min, Vec3 max) {
        Vec3 lo = Vec3::Min(min, max), hi = Vec3::Max(min, max);
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }

    void SetMinMax(Vec3 min, Vec3 max) { *this = FromMinMax(min, max); }
    void Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
    }
    void Expand(float amount) { extents += Vec3::One() * (amount * 0.5f); }

    // Faces count as inside: a point on the surface is contained, touching boxes intersect.
    bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace engine
