#pragma once

#include "engine/core/Vec3.h"

namespace Varkon {

// A kick for a Spring, spread over `Distribution` fixed steps (1 means all at once). Designer data,
// so a distribution below 1 is read as 1 rather than refused.
struct SpringForce {
    engine::Vec3 Force;
    int Distribution = 1;

    SpringForce() = default;
    SpringForce(engine::Vec3 force, int distribution)
        : Force(force), Distribution(distribution > 1 ? distribution : 1) {}

    SpringForce operator*(float b) const { return SpringForce(Force * b, Distribution); }

    bool operator==(const SpringForce&) const = default;
};

// The scalar form of a spring kick, for owners that pick the direction themselves (a hit pushes
// along the hit direction). Kept next to SpringForce: the two are read by the same handlers.
struct SimpleSpringForce {
    float PosForce = 0.0f;
    float RotForce = 0.0f;
    int Distribution = 1;

    SimpleSpringForce() = default;
    SimpleSpringForce(float posForceAmount, float rotForceAmount, int distribution)
        : PosForce(posForceAmount), RotForce(rotForceAmount), Distribution(distribution > 1 ? distribution : 1) {}

    bool operator==(const SimpleSpringForce&) const = default;
};

}  // namespace Varkon
