/*
 * Turns a hard landing into a loss of health. OnCreate subscribes OnFallImpact to the entity's
 * FallImpact event, and the handler requests a negative change through ChangeHealth.
 */
#include "player/EntityVitals.h"

#include "engine/content/Reflection.h"
#include "framework/actors/Entity.h"
#include "world/DamageInfo.h"

namespace Varkon {

void EntityVitals::FallImpactModule::Reflect(engine::Fields<FallImpactModule>& f) {
    f.Field("Enabled", &FallImpactModule::Enabled)
        .Field("MinFallSpeed", &FallImpactModule::MinFallSpeed).Min(0)
        .Field("FatalFallSpeed", &FallImpactModule::FatalFallSpeed).Min(0);
}

void EntityVitals::Reflect(engine::Fields<EntityVitals>& f) {
    f.Base<GenericVitals>().Field("m_FallDamage", &EntityVitals::m_FallDamage);
}

void EntityVitals::OnCreate() {
    GenericVitals::OnCreate();
    if (Varkon::Entity* entity = Entity()) entity->FallImpact.AddListener({this, &EntityVitals::OnFallImpact});
}

// With the default values, landing at 12 costs 40 points, at 15 costs 50 and at 45 costs 150, as
// nothing is capped here. The negated comparisons also turn away a NaN speed.
void EntityVitals::OnFallImpact(const float& impactSpeed) {
    const FallImpactModule& fall = m_FallDamage;
    // A fatal speed of 0 or less would divide by zero: no fall damage then.
    if (!fall.Enabled || !(fall.FatalFallSpeed > 0.0f) || !(impactSpeed >= fall.MinFallSpeed)) return;
    Varkon::Entity* entity = Entity();
    if (!entity) return;
    entity->ChangeHealth.Try(DamageInfo(-100.0f * impactSpeed / fall.FatalFallSpeed, nullptr, nullptr));
}

}  // namespace Varkon
