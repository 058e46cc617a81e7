#include "framework/OnCollisionBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionInfo.h"

namespace Varkon {

// With a threshold of 2, a speed of 4 gives 16 / 2 / 10 = 0.8, and a speed of 5 gives 1.25,
// clamped to 1. A zero threshold with a moving contact gives infinity, also clamped to 1.
float OnCollisionBehaviour::ImpactVolume(float relativeSpeed, float velocityThreshold) {
    const float volume = relativeSpeed * relativeSpeed / velocityThreshold / 10.0f;
    // A zero threshold and a resting contact give 0 / 0: the quietest sound, not a NaN volume.
    return std::isnan(volume) ? 0.2f : engine::Mathf::Clamp(volume, 0.2f, 1.0f);
}

void OnCollisionBehaviour::OnCollisionEnter(const engine::CollisionInfo& collision) {
    // The count is compared before it grows, so one impact more than the maximum gets through.
    if (m_MaxCollisionsAmount >= 1 && m_CurrentCollisionsAmount > m_MaxCollisionsAmount) return;
    if (engine::Time::time() < m_NextTimeStartCollisionEvent) return;
    const engine::Collider* other = collision.collider.Get();
    if (!other || !m_LayerMask.Contains(other->GetGameObject()->GetLayer())) return;
    const float speed = collision.relativeVelocity.Magnitude();
    if (speed < m_CollisionVelocityThreshold) return;

    // The impact sound plays here, at ImpactVolume(speed, threshold), once audio exists.
    m_OnCollisionEvent.Invoke();

    m_NextTimeStartCollisionEvent = engine::Time::time() + m_CollisionTimeThreshold;
    ++m_CurrentCollisionsAmount;
}

void OnCollisionBehaviour::TryAutoFillObjectReferences() {
    // Fills m_AudioSource from this object's audio source once the audio layer exists.
}

}  // namespace Varkon
