/*
 * Names the content keys of the damage types and registers the world's components. The quoted
 * strings are independent of the C++ names, so content depends on the strings alone. A new
 * component here needs both parts: a Reflect that lists its members and a RegisterType line in
 * RegisterWorldTypes.
 */
#include "world/WorldTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "world/DamageDealerObject.h"
#include "world/DamageResistance.h"
#include "world/EntityDamageDealer.h"
#include "world/EntityDeathHandler.h"
#include "world/Hitbox.h"
#include "world/SurfaceTypes.h"
#include "world/TriggerHitbox.h"

// The designer fields of the damage model: these names are the keys content files use.

namespace Varkon {

// DamageResistance gets keys here but no RegisterType line below, so it is not registered by name
// as the components are.
void DamageResistance::Reflect(engine::Fields<DamageResistance>& f) {
    f.Field("m_GenericResistance", &DamageResistance::m_GenericResistance)
        .Field("m_CutResistance", &DamageResistance::m_CutResistance)
        .Field("m_HitResistance", &DamageResistance::m_HitResistance)
        .Field("m_StabResistance", &DamageResistance::m_StabResistance)
        .Field("m_BulletResistance", &DamageResistance::m_BulletResistance);
}

void Hitbox::Reflect(engine::Fields<Hitbox>& f) {
    // The simple event's key here is m_OnDamageEventSimple, while TriggerHitbox uses
    // m_OnSimpleDamageEvent. The word order differs, so entries cannot be copied from one type to
    // the other unchanged.
    f.Field("m_DamageMultiplier", &Hitbox::m_DamageMultiplier)
        .Field("m_OnDamageEvent", &Hitbox::m_OnDamageEvent)
        .Field("m_OnDamageEventSimple", &Hitbox::m_OnDamageEventSimple)
        .Field("m_GroundImpactSound", &Hitbox::m_GroundImpactSound)
        .Method("TakeDamage", &Hitbox::TakeDamage);
}

// TakeDamage is exposed by name next to the two events, as it is on Hitbox.
void TriggerHitbox::Reflect(engine::Fields<TriggerHitbox>& f) {
    f.Field("m_OnDamageEvent", &TriggerHitbox::m_OnDamageEvent)
        .Field("m_OnSimpleDamageEvent", &TriggerHitbox::m_OnSimpleDamageEvent)
        .Method("TakeDamage", &TriggerHitbox::TakeDamage);
}

// The empty body gives the type no designer keys, yet it is still registered by name below.
void EntityDamageDealer::Reflect(engine::Fields<EntityDamageDealer>&) {}

// No keys here either; a designer field added to this type would need its entry in this body.
void DamageDealerObject::Reflect(engine::Fields<DamageDealerObject>&) {}

void EntityDeathHandler::Reflect(engine::Fields<EntityDeathHandler>& f) {
    f.Field("m_AudioSource", &EntityDeathHandler::m_AudioSource)
        .Field("m_DeathAudio", &EntityDeathHandler::m_DeathAudio)
        .Field("m_ObjectsToDisable", &EntityDeathHandler::m_ObjectsToDisable)
        .Field("m_BehavioursToDisable", &EntityDeathHandler::m_BehavioursToDisable)
        .Field("m_CollidersToDisable", &EntityDeathHandler::m_CollidersToDisable)
        .Field("m_EnableDeathAnim", &EntityDeathHandler::m_EnableDeathAnim)
        .Field("m_Animator", &EntityDeathHandler::m_Animator)
        .Field("m_DestroyTimer", &EntityDeathHandler::m_DestroyTimer);
}

void RegisterWorldTypes() {
    engine::RegisterType<Hitbox>("Hitbox");
    engine::RegisterType<TriggerHitbox>("TriggerHitbox");
    engine::RegisterType<EntityDamageDealer>("EntityDamageDealer");
    engine::RegisterType<DamageDealerObject>("DamageDealerObject");
    engine::RegisterType<EntityDeathHandler>("EntityDeathHandler");
    // The surface types keep their own list, so a new one belongs in RegisterSurfaceTypes and this
    // call brings it in.
    Surfaces::RegisterSurfaceTypes();
}

}  // namespace Varkon
