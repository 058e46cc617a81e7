#pragma once

#include "engine/core/Ref.h"
#include "framework/actors/EntityComponent.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

struct DamageInfo;
class IDamageable;

// Carries out its actor's DealDamage attempt: it delivers the record to the given target, or to
// the damageable component on the record's hit object. From the actor's first frame on; before
// that the attempt has no approver and every hit is refused.
class EntityDamageDealer : public EntityComponent {
public:
    static void Reflect(engine::Fields<EntityDamageDealer>& f);

    // Delivers to `damageable` when given, else to the IDamageable on the scene object of
    // `damageInfo.HitObject`. False (the attempt refused) when there is nothing to deliver to.
    virtual bool DealDamage(const DamageInfo& damageInfo, const engine::Ref<IDamageable>& damageable);
    // The delivery itself.
    virtual void DealDamage(IDamageable& damageable, const DamageInfo& damageInfo);

protected:
    void OnStart() override;

private:
    bool Try_DealDamage(const DamageInfo& damageInfo, const engine::Ref<IDamageable>& damageable) {
        return DealDamage(damageInfo, damageable);
    }
};

}  // namespace Varkon
