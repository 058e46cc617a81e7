#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Varkon {

// What the player's view ray found, published on the player's RaycastInfo value: the collider
// straight ahead (none when the ray ended in the open). Immutable once made, so readers may keep
// the shared pointer the value hands out. Header-only, so the interface reads it without
// linking the player library.
class RaycastInfo {
public:
    explicit RaycastInfo(engine::Ref<engine::Collider> collider) : m_Collider(collider) {}

    const engine::Ref<engine::Collider>& Collider() const { return m_Collider; }

private:
    engine::Ref<engine::Collider> m_Collider;
};

}  // namespace Varkon
