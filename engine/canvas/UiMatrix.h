#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 2D affine map (rotation, scale, translation): p' = (a*x + c*y + tx, b*x + d*y + ty). The
// canvas places every element with one of these, from its local rectangle to screen pixels.
struct UiMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False (and `out` untouched) for a map that squashes the plane (a zero scale).
    bool Inverse(UiMatrix& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    static UiMatrix Translation(Vec2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    // Rotation about z by `degrees` (counter-clockwise on screen), then scale.
    static UiMatrix RotationScale(float degrees, Vec2 scale) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0.0f, 0.0f};
    }
};

}  // namespace engine
