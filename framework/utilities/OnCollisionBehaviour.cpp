/*
 * Turns a physics contact into a sound and a designer event once it has passed four gates: the
 * count, the cooldown, the layer and the speed. Only a contact that passes them all restarts the
 * cooldown and raises the count, so rejected ones use up neither. Those two values are registered
 * as state, apart from the designer fields.
 */
#include "framework/utilities/OnCollisionBehaviour.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionInfo.h"

namespace Varkon {

void OnCollisionBehaviour::Reflect(engine::Fields<OnCollisionBehaviour>& f) {
    f.Field("m_ListenForCollisions", &OnCollisionBehaviour::m_ListenForCollisions)
        .Field("m_LayerMask", &OnCollisionBehaviour::m_LayerMask)
        .Field("m_AudioSource", &OnCollisionBehaviour::m_AudioSource, "AudioSource")
        .Field("m_MaxCollisionsAmount", &OnCollisionBehaviour::m_MaxCollisionsAmount).Min(0)
        .Field("m_CollisionTimeThreshold", &OnCollisionBehaviour::m_CollisionTimeThreshold).Min(0, "seconds")
        .Field("m_CollisionVelocityThreshold", &OnCollisionBehaviour::m_CollisionVelocityThreshold)
        .Field("m_OnCollisionEvent", &OnCollisionBehaviour::m_OnCollisionEvent)
        .Field("m_OnCollisionAudio", &OnCollisionBehaviour::m_OnCollisionAudio)
        .State("m_CurrentCollisionsAmount", &OnCollisionBehaviour::m_CurrentCollisionsAmount)
        .State("m_NextTimeStartCollisionEvent", &OnCollisionBehaviour::m_NextTimeStartCollisionEvent);
}

float OnCollisionBehaviour::ImpactVolume(float relativeSpeed, float velocityThreshold) {
    // With a threshold of 2, a speed of 2 gives 4 / 2 / 10 = 0.2, the floor, and a speed of 4
    // gives 0.8. A zero threshold with a moving contact gives infinity, which the clamp turns into
    // 1.
    const float volume = relativeSpeed * relativeSpeed / velocityThreshold / 10.0f;
    // A zero threshold and a resting contact give 0 / 0: the quietest sound, not a NaN volume.
    return std::isnan(volume) ? 0.2f : engine::Mathf::Clamp(volume, 0.2f, 1.0f);
}

void OnCollisionBehaviour::OnCollisionEnter(const engine::CollisionInfo& collision) {
    // The count is compared before it grows, so one impact more than the maximum gets through.
    if (m_MaxCollisionsAmount >= 1 && m_CurrentCollisionsAmount > m_MaxCollisionsAmount) return;
    // The comparison is strict, so an impact exactly at the stored time is handled.
    if (engine::Time::time() < m_NextTimeStartCollisionEvent) return;
    const engine::Collider* other = collision.collider.Get();
    if (!other || !m_LayerMask.Contains(other->GetGameObject()->GetLayer())) return;
    const float speed = collision.relativeVelocity.Magnitude();
    if (speed < m_CollisionVelocityThreshold) return;

    const float volume = ImpactVolume(speed, m_CollisionVelocityThreshold);
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        m_OnCollisionAudio.Play(ItemSelection::Method::RandomExcludeLast, source, volume);
    } else {
        m_OnCollisionAudio.PlayAtPosition(ItemSelection::Method::RandomExcludeLast, GetTransform()->GetPosition(),
                                          volume);
    }
    // Listeners run before the cooldown and the count are updated, so one that reads
    // CurrentCollisionsAmount during the first impact still sees 0.
    m_OnCollisionEvent.Invoke();

    m_NextTimeStartCollisionEvent = engine::Time::time() + m_CollisionTimeThreshold;
    ++m_CurrentCollisionsAmount;
}

void OnCollisionBehaviour::TryAutoFillObjectReferences() {
    // Replaces whatever source was wired before.
    m_AudioSource = GetComponent<engine::AudioSource>();
}

}  // namespace Varkon
