#pragma once

#include "engine/core/Vec3.h"

namespace engine {

// Half-line from an origin. The direction is stored unit length (zero if given a zero vector),
// so distances along the ray are in world units.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
