#pragma once

#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"
#include "world/DamageInfo.h"
#include "world/IDamageable.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Lets a scene object react to hits through designer-wired events (a target that swings, a sign
// that falls). It belongs to no actor and never changes health, even on an actor's object.
class TriggerHitbox : public engine::Behaviour, public IDamageable {
public:
    using DamageEvent = engine::DesignerEvent<DamageInfo>;
    using DamageEventSimple = engine::DesignerEvent<float>;

    static void Reflect(engine::Fields<TriggerHitbox>& f);

    // The record, then its Delta; a record whose Delta is not a finite number raises nothing.
    void TakeDamage(DamageInfo damageData) override;

    DamageEvent m_OnDamageEvent;
    DamageEventSimple m_OnSimpleDamageEvent;
};

}  // namespace Varkon
