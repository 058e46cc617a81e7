#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Varkon {

// What the player's view ray found, published on the player's RaycastInfo value (which holds
// none while nothing is found): the collider it met. Immutable once made, so readers may keep
// the shared pointer the value hands out. Header-only, like the damage record, so whoever reads
// the value needs no more than this header.
class RaycastInfo {
public:
    explicit RaycastInfo(engine::Ref<engine::Collider> collider) : m_Collider(collider) {}

    const engine::Ref<engine::Collider>& Collider() const { return m_Collider; }

private:
    engine::Ref<engine::Collider> m_Collider;
};

}  // namespace Varkon
