#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// Column-major 4x4 matrix for affine transforms: m[column][row].
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 Scaling(Vec3 s);
    // Translation * Rotation * Scale.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;   // affine: ignores the projective row
    Vec3 MultiplyVector(Vec3 v) const;  // upper 3x3 only
    Vec3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
    Vec3 GetTranslation() const { return GetColumn3(3); }
    // Inverse of an affine matrix; identity when the 3x3 part is singular.
    Mat4 InverseAffine() const;
    Mat4 Transposed() const;
};

}  // namespace engine
