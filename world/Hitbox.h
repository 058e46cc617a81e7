#pragma once

#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/effects/SoundPlayer.h"
#include "world/DamageInfo.h"
#include "world/IDamageable.h"

namespace engine {
class Collider;
class Rigidbody;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class Entity;

// One damageable part of an actor, on one of its colliders: it scales incoming damage by its
// multiplier and passes it to the actor's ChangeHealth attempt. Once the actor is dead, hits push
// the part's rigid body instead, and the part's first hard landing plays a sound (once per life;
// the actor's Respawn re-arms it).
class Hitbox : public engine::Behaviour, public IDamageable {
public:
    using DamageEvent = engine::DesignerEvent<DamageInfo>;
    using DamageEventSimple = engine::DesignerEvent<float>;

    // Squared relative speed a collision must exceed to sound.
    static constexpr float ImpactSpeedSqrThreshold = 5.0f;

    static void Reflect(engine::Fields<Hitbox>& f);

    void TakeDamage(DamageInfo damageData) override;

    engine::Collider* GetCollider() const;
    engine::Rigidbody* GetRigidbody() const;
    // The nearest actor on this object or above it, found when created; none outside any actor.
    Entity* ParentEntity() const;
    // Whether the ground-impact sound has played since the actor last respawned.
    bool HitboxImpact() const { return m_HitboxImpact; }

    float m_DamageMultiplier = 1.0f;
    DamageEvent m_OnDamageEvent;
    DamageEventSimple m_OnDamageEventSimple;
    SoundPlayer m_GroundImpactSound;

protected:
    void OnCreate() override;
    void OnCollisionEnter(const engine::CollisionInfo& collision) override;

private:
    void Respawn();

    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<Entity> m_ParentEntity;
    bool m_HitboxImpact = false;
};

}  // namespace Varkon
