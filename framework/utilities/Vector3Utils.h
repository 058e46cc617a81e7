#pragma once

#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}

namespace Varkon {

class Vector3Utils {
public:
    // Shakes each component towards and past zero: for x, y, z in turn, r uniform in [0, jitter]
    // from the engine's stream and c becomes c - 2|c r|. Always draws three numbers, so the
    // stream advances the same way whatever the amounts.
    static engine::Vec3 JitterVector(engine::Vec3 vector, float xJit, float yJit, float zJit);
    // NaN components become 0; infinities stay.
    static engine::Vec3 GetNaNSafeVector3(engine::Vec3 vector);
    // Turned by the transform's world rotation only (no translation, no scale), and back.
    static engine::Vec3 LocalToWorld(engine::Vec3 vector, const engine::Transform& transform);
    static engine::Vec3 WorldToLocal(engine::Vec3 vector, const engine::Transform& transform);
};

}  // namespace Varkon
