/*
 * Installs itself as the tryer of the actor's ChangeHealth, so attempts made through that event
 * end in Try_ChangeHealth, which writes the result to the actor's Health. Regeneration takes the
 * same route: OnUpdate asks m_HealthStat for a frame's worth of healing and submits it as an
 * ordinary attempt. Damage pauses m_HealthStat, and that pause is what holds regeneration back.
 */
#include "player/GenericVitals.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "framework/actors/Entity.h"
#include "world/DamageChecks.h"
#include "world/DamageInfo.h"

namespace Varkon {

void GenericVitals::Reflect(engine::Fields<GenericVitals>& f) {
    f.Field("m_HealthStat", &GenericVitals::m_HealthStat)
        .Field("m_DamageResistance", &GenericVitals::m_DamageResistance);
}

bool GenericVitals::CheckActor(const Varkon::Entity* entity) {
    if (entity) return true;
    // The flag keeps a component without an actor from logging again on later attempts.
    if (!m_ReportedMissingActor) {
        engine::Log::Error(this, "Vitals on '{0}' have no actor on their object or above it; they change no health.",
                           GetGameObject()->GetName());
        m_ReportedMissingActor = true;
    }
    return false;
}

void GenericVitals::OnCreate() {
    Varkon::Entity* entity = Entity();
    if (!CheckActor(entity)) return;
    entity->ChangeHealth.SetTryer({this, &GenericVitals::Try_ChangeHealth});
    // The bound is fixed at 100 whatever the designer starts the actor at.
    const float initial = m_HealthStat.m_InitialValue;
    entity->Health.Set(std::isfinite(initial) ? engine::Mathf::Clamp(initial, 0.0f, MaxHealth) : MaxHealth);
}

bool GenericVitals::Try_ChangeHealth(const DamageInfo& healthEventData) {
    Varkon::Entity* entity = Entity();
    if (!CheckActor(entity)) return false;
    // Runs before any arithmetic, so an infinite or NaN Delta never reaches Health.
    if (!IsFiniteDamage(healthEventData, this)) return false;

    const float health = entity->Health.Get();
    // The dead are neither hurt nor healed.
    if (health == 0.0f) return false;
    float delta = healthEventData.Delta;
    if (delta > 0.0f && health == MaxHealth) return false;
    if (delta < 0.0f) {
        // A resistance above 1 absorbs the hit; it never turns damage into healing.
        delta = std::min(delta * (1.0f - m_DamageResistance.GetDamageResistance(healthEventData)), 0.0f);
    }
    const float next = health + delta;
    if (std::isnan(next)) {
        engine::Log::Warning(this, "A health change with a resistance that is not a number was ignored.");
        return false;
    }
    // Health 30 with a delta of -40 gives -10 and is stored as exactly 0, the value the death
    // checks compare with.
    entity->Health.Set(engine::Mathf::Clamp(next, 0.0f, MaxHealth));
    // Tests the Delta as sent, so a fully absorbed hit still pauses regeneration.
    if (healthEventData.Delta < 0.0f) m_HealthStat.Pause();
    return true;
}

void GenericVitals::OnUpdate() {
    Varkon::Entity* entity = Entity();
    if (!entity) return;
    if (!m_HealthStat.CanRegenerate()) return;
    const float health = entity->Health.Get();
    // The dead and the full are skipped here, before RegenDelta is asked for an amount.
    if (!(health > 0.0f && health < MaxHealth)) return;
    const float delta = m_HealthStat.RegenDelta();
    // A paused frame (or no regeneration speed) heals nothing and tells nobody.
    if (!(delta > 0.0f)) return;
    entity->ChangeHealth.Try(DamageInfo(delta, nullptr, nullptr));
}

}  // namespace Varkon
