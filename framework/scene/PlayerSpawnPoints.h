#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The places a player may (re)spawn: this object and its active descendants, each dropped onto
// the ground below it when the ground is near.
class PlayerSpawnPoints : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<PlayerSpawnPoints>& f);

    float m_MaxVerticalRaycast = 2.0f;
    engine::LayerMask m_GroundLayerMask = engine::LayerMask::Empty();
    std::vector<engine::Ref<engine::Transform>> m_Spawnpoints;

    engine::Vec3 GetRandomSpawnPoint() const;
    engine::Quat GetRandomRotation() const;

protected:
    void OnCreate() override;
};

}  // namespace Varkon
