/*
 * A hit raises the designer events first, then goes to the actor as a health change, and finally
 * may become a physical push if the actor is at zero health. Collisions take a separate path that
 * ends in a sound. The two paths share the rigid body reference found at creation, and a flag
 * limits the sound until the actor respawns.
 */
#include "world/Hitbox.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Rigidbody.h"
#include "framework/actors/Entity.h"
#include "world/DamageChecks.h"

namespace Varkon {

void Hitbox::Reflect(engine::Fields<Hitbox>& f) {
    f.Field("m_DamageMultiplier", &Hitbox::m_DamageMultiplier).Min(0)
        .Field("m_OnDamageEvent", &Hitbox::m_OnDamageEvent)
        .Field("m_OnDamageEventSimple", &Hitbox::m_OnDamageEventSimple)
        .Field("m_GroundImpactSound", &Hitbox::m_GroundImpactSound)
        .Method("TakeDamage", &Hitbox::TakeDamage);
}

engine::Collider* Hitbox::GetCollider() const { return m_Collider.Get(); }
engine::Rigidbody* Hitbox::GetRigidbody() const { return m_Rigidbody.Get(); }
Entity* Hitbox::ParentEntity() const { return m_ParentEntity.Get(); }

void Hitbox::OnCreate() {
    engine::GameObject* go = GetGameObject();
    m_ParentEntity = go->GetComponentInParent<Entity>(true);
    m_Collider = go->GetComponent<engine::Collider>();
    m_Rigidbody = go->GetComponent<engine::Rigidbody>();
    if (Entity* parent = m_ParentEntity.Get()) {
        parent->Respawn.AddListener({this, &Hitbox::Respawn});
    } else {
        engine::Log::Warning(this, "Hitbox on '{0}' has no actor above it: it raises its events but changes no health.",
                             go->GetName());
    }
}

void Hitbox::TakeDamage(DamageInfo damageData) {
    // A disabled hitbox ignores the hit completely, events included.
    if (!IsEnabled()) return;
    if (!IsFiniteDamage(damageData, this)) return;
    // Listeners get the unscaled amount, and get it even when there is no actor. With a multiplier
    // of 2 and a Delta of 10, the events see 10 and ChangeHealth sees 20.
    m_OnDamageEvent.Invoke(damageData);
    m_OnDamageEventSimple.Invoke(damageData.Delta);

    Entity* parent = m_ParentEntity.Get();
    if (!parent) return;
    if (parent->Health.Get() > 0.0f) {
        // The record was passed by value, so scaling it does not alter the caller's copy.
        damageData.Delta *= m_DamageMultiplier;
        parent->ChangeHealth.Try(damageData);
    }
    // Read again: the hit above may have been the killing one. A listener of the change may have
    // destroyed the actor, so it is looked up again too.
    parent = m_ParentEntity.Get();
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (body && parent && parent->Health.Get() == 0.0f) {
        // The push uses the record's impulse as it came; the damage multiplier does not affect it.
        body->AddForceAtPosition(damageData.HitDirection * damageData.HitImpulse, damageData.HitPoint,
                                 engine::ForceMode::Impulse);
    }
}

void Hitbox::OnCollisionEnter(const engine::CollisionInfo& collision) {
    const engine::Rigidbody* body = m_Rigidbody.Get();
    // Returning while the body is kinematic leaves the flag clear, so a later landing can still
    // sound.
    if (!body || body->IsKinematic() || m_HitboxImpact) return;
    // At speed 2 the square is 4 and nothing plays; at speed 3 it is 9 and the sound plays. The
    // negated test also turns away a NaN velocity.
    if (!(collision.relativeVelocity.SqrMagnitude() > ImpactSpeedSqrThreshold)) return;
    m_GroundImpactSound.PlayAtPosition(ItemSelection::Method::RandomExcludeLast, GetTransform()->GetPosition(), 1.0f);
    m_HitboxImpact = true;
}

void Hitbox::Respawn() { m_HitboxImpact = false; }

}  // namespace Varkon
