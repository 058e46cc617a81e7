#include "engine/core/Vec3.h"

#include "engine/core/Format.h"

namespace engine {

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Same spring as Mathf::SmoothDamp, applied to the offset as one vector so the speed limit
    // bounds the length of the motion rather than each axis on its own.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::fmax(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vec3 originalTarget = target;
    Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;

    // Past the target along the approach direction: stop on it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

std::string Vec3::ToString() const {
    return "(" + ToText(x) + ", " + ToText(y) + ", " + ToText(z) + ")";
}

}  // namespace engine
