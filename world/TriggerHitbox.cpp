/*
 * Relays an accepted hit to two designer-wired events, one given the whole record and one just its
 * Delta.
 */
#include "world/TriggerHitbox.h"

#include "engine/content/Reflection.h"
#include "world/DamageChecks.h"

namespace Varkon {

void TriggerHitbox::Reflect(engine::Fields<TriggerHitbox>& f) {
    f.Field("m_OnDamageEvent", &TriggerHitbox::m_OnDamageEvent)
        .Field("m_OnSimpleDamageEvent", &TriggerHitbox::m_OnSimpleDamageEvent)
        .Method("TakeDamage", &TriggerHitbox::TakeDamage);
}

void TriggerHitbox::TakeDamage(DamageInfo damageData) {
    // One check ahead of both calls is enough, since the second event sends a number from the same
    // record.
    if (!IsFiniteDamage(damageData, this)) return;
    m_OnDamageEvent.Invoke(damageData);
    m_OnSimpleDamageEvent.Invoke(damageData.Delta);
}

}  // namespace Varkon
