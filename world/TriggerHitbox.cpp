/*
 * Drops records that fail IsFiniteDamage, then raises the full-record event before the Delta-only
 * one.
 */
#include "world/TriggerHitbox.h"

#include "world/DamageChecks.h"

namespace Varkon {

void TriggerHitbox::TakeDamage(DamageInfo damageData) {
    if (!IsFiniteDamage(damageData, this)) return;
    m_OnDamageEvent.Invoke(damageData);
    m_OnSimpleDamageEvent.Invoke(damageData.Delta);
}

}  // namespace Varkon
