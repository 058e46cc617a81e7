/*
 * An attempt made on the actor comes in through the approver installed at start, and ends in
 * TakeDamage on one target. The two DealDamage overloads split the work: the first picks the
 * target and reports whether there was one, the second delivers. True therefore means the record
 * was handed over, not that health was lost.
 */
#include "world/EntityDamageDealer.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/actors/Entity.h"
#include "world/DamageInfo.h"
#include "world/IDamageable.h"

namespace Varkon {

void EntityDamageDealer::Reflect(engine::Fields<EntityDamageDealer>&) {}

void EntityDamageDealer::OnStart() {
    Varkon::Entity* entity = Entity();
    if (!entity) {
        engine::Log::Error(this,
                           "EntityDamageDealer on '{0}' has no actor on its object or above it; it deals no damage.",
                           GetGameObject()->GetName());
        return;
    }
    entity->DealDamage.SetTryer({this, &EntityDamageDealer::Try_DealDamage});
}

bool EntityDamageDealer::DealDamage(const DamageInfo& damageInfo, const engine::Ref<IDamageable>& damageable) {
    // A live reference wins outright; the record's hit object is consulted only when the reference
    // is empty.
    if (IDamageable* target = damageable.Get()) {
        DealDamage(*target, damageInfo);
        return true;
    }
    const engine::Transform* hit = damageInfo.HitObject.Get();
    if (!hit) return false;
    IDamageable* found = hit->GetGameObject()->GetComponent<IDamageable>();
    if (!found) return false;
    DealDamage(*found, damageInfo);
    return true;
}

void EntityDamageDealer::DealDamage(IDamageable& damageable, const DamageInfo& damageInfo) {
    damageable.TakeDamage(damageInfo);
}

}  // namespace Varkon
