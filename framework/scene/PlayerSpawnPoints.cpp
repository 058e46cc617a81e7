/*
 * Collects candidate transforms once at creation, then picks one at random on request and settles
 * it on nearby ground. A zero vector tells the caller that no point could be given.
 */
#include "framework/scene/PlayerSpawnPoints.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Varkon {

void PlayerSpawnPoints::Reflect(engine::Fields<PlayerSpawnPoints>& f) {
    f.Field("m_MaxVerticalRaycast", &PlayerSpawnPoints::m_MaxVerticalRaycast).Min(0)
        .Field("m_GroundLayerMask", &PlayerSpawnPoints::m_GroundLayerMask)
        .Field("m_Spawnpoints", &PlayerSpawnPoints::m_Spawnpoints);
}

void PlayerSpawnPoints::OnCreate() {
    // Own transform first: the container is itself a candidate.
    std::vector<engine::Transform*> transforms;
    GetGameObject()->GetComponentsInChildren(transforms, false);
    // Replaces whatever list the content file supplied.
    m_Spawnpoints.assign(transforms.begin(), transforms.end());
}

engine::Vec3 PlayerSpawnPoints::GetRandomSpawnPoint() const {
    if (m_Spawnpoints.empty()) return engine::Vec3::Zero();
    const int index = engine::Random::Range(0, static_cast<int>(m_Spawnpoints.size()));
    const engine::Transform* spawn = m_Spawnpoints[static_cast<size_t>(index)].Get();
    // The entry's object may have been destroyed since OnCreate.
    if (!spawn) return engine::Vec3::Zero();
    engine::Vec3 p = spawn->GetPosition();
    engine::RaycastHit hit;
    // The ray follows this container's down axis, not the spawn's. With the default reach of 2, a
    // spawn 1.5 above ground ends 0.1 above it, while one 3 above keeps its height.
    if (engine::Physics::Raycast(p, -GetTransform()->Up(), hit, m_MaxVerticalRaycast, m_GroundLayerMask)) {
        p = hit.point + engine::Vec3::Up() * 0.1f;
    }
    return p;
}

engine::Quat PlayerSpawnPoints::GetRandomRotation() const {
    return engine::Quat::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f);
}

}  // namespace Varkon
