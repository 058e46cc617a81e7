/*
 * Offers random jitter drawn from the engine's shared stream, a NaN filter, and direction changes
 * between local and world axes.
 */
#include "framework/utilities/Vector3Utils.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Varkon {

namespace {

float Jitter(float component, float amount) {
    const float r = engine::Random::Range(0.0f, amount);
    // The result is never above the input: with r = 0.1, 10 becomes 8 and -10 becomes -12. A zero
    // component stays zero.
    return component - 2.0f * std::fabs(component * r);
}

}  // namespace

engine::Vec3 Vector3Utils::JitterVector(engine::Vec3 vector, float xJit, float yJit, float zJit) {
    // Separate statements: the order of draws is part of a replayable run.
    vector.x = Jitter(vector.x, xJit);
    vector.y = Jitter(vector.y, yJit);
    vector.z = Jitter(vector.z, zJit);
    return vector;
}

engine::Vec3 Vector3Utils::GetNaNSafeVector3(engine::Vec3 vector) { return vector.NaNToZero(); }

engine::Vec3 Vector3Utils::LocalToWorld(engine::Vec3 vector, const engine::Transform& transform) {
    return transform.GetRotation() * vector;
}

engine::Vec3 Vector3Utils::WorldToLocal(engine::Vec3 vector, const engine::Transform& transform) {
    // The inverse rotation undoes LocalToWorld for the same transform.
    return engine::Quat::Inverse(transform.GetRotation()) * vector;
}

}  // namespace Varkon
