/*
 * Describes the vitals, their settings and the player's death to the reflection system, then
 * registers four of these types by name. The three vitals classes form a chain through Base, so
 * the PlayerVitals description takes in the lists of EntityVitals and GenericVitals. Setting types
 * such as StaminaSettings are described on their own and reached through the member that holds
 * them.
 */
#include "player/VitalsTypes.h"

#include "engine/content/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/EntityVitals.h"
#include "player/GenericStatData.h"
#include "player/GenericVitals.h"
#include "player/PlayerDeath.h"
#include "player/PlayerVitals.h"
#include "player/StaminaSettings.h"

// The designer fields of the vitals and of the player's death: these names are the keys content
// files use.

namespace Varkon {

void GenericStatData::Reflect(engine::Fields<GenericStatData>& f) {
    f.Field("m_InitialValue", &GenericStatData::m_InitialValue)
        .Field("m_RegenEnabled", &GenericStatData::m_RegenEnabled)
        .Field("m_RegenPause", &GenericStatData::m_RegenPause)
        .Field("m_RegenSpeed", &GenericStatData::m_RegenSpeed)
        .State("m_NextRegenTime", &GenericStatData::m_NextRegenTime);
}

// InitialValue is read once, in PlayerVitals::OnCreate; the other four are read at each use, so a
// change to them during play takes effect.
void StaminaSettings::Reflect(engine::Fields<StaminaSettings>& f) {
    f.Field("InitialValue", &StaminaSettings::InitialValue)
        .Field("DepletionSpeed", &StaminaSettings::DepletionSpeed)
        .Field("JumpStaminaTake", &StaminaSettings::JumpStaminaTake)
        .Field("RegenPause", &StaminaSettings::RegenPause)
        .Field("RegenSpeed", &StaminaSettings::RegenSpeed);
}

void GenericVitals::Reflect(engine::Fields<GenericVitals>& f) {
    f.Field("m_HealthStat", &GenericVitals::m_HealthStat)
        .Field("m_DamageResistance", &GenericVitals::m_DamageResistance);
}

void EntityVitals::FallImpactModule::Reflect(engine::Fields<FallImpactModule>& f) {
    f.Field("Enabled", &FallImpactModule::Enabled)
        .Field("MinFallSpeed", &FallImpactModule::MinFallSpeed)
        .Field("FatalFallSpeed", &FallImpactModule::FatalFallSpeed);
}

// One Base call is enough: GenericVitals brings m_HealthStat and m_DamageResistance, and
// PlayerVitals picks up all three entries through its own Base call.
void EntityVitals::Reflect(engine::Fields<EntityVitals>& f) {
    f.Base<GenericVitals>().Field("m_FallDamage", &EntityVitals::m_FallDamage);
}

// m_NextAllowedStaminaRegen goes in through State, not Field: OnStaminaChanged computes it from
// the game time, so it is no tuning value. It is private, and can be named here because Reflect is
// a static member.
void PlayerVitals::Reflect(engine::Fields<PlayerVitals>& f) {
    f.Base<EntityVitals>()
        .Field("m_StaminaStat", &PlayerVitals::m_StaminaStat)
        .State("m_NextAllowedStaminaRegen", &PlayerVitals::m_NextAllowedStaminaRegen);
}

void PlayerDeath::Reflect(engine::Fields<PlayerDeath>& f) {
    f.Field("m_ObjectsToDisable", &PlayerDeath::m_ObjectsToDisable)
        .Field("m_BehavioursToDisable", &PlayerDeath::m_BehavioursToDisable)
        .Field("m_CollidersToDisable", &PlayerDeath::m_CollidersToDisable)
        .Field("m_Head", &PlayerDeath::m_Head)
        .Field("m_Respawn", &PlayerDeath::m_Respawn)
        .Field("m_RespawnDuration", &PlayerDeath::m_RespawnDuration)
        .Field("m_RestartSceneOnRespawn", &PlayerDeath::m_RestartSceneOnRespawn)
        .State("m_CameraStartParent", &PlayerDeath::m_CameraStartParent)
        .State("m_CameraStartRotation", &PlayerDeath::m_CameraStartRotation)
        .State("m_CameraStartPosition", &PlayerDeath::m_CameraStartPosition)
        .State("m_HeadStartPosition", &PlayerDeath::m_HeadStartPosition)
        .State("m_HeadStartRotation", &PlayerDeath::m_HeadStartRotation);
}

// StaminaSettings gets no registration of its own, since it exists as a member of PlayerVitals.
void RegisterPlayerVitalsTypes() {
    engine::RegisterType<GenericVitals>("GenericVitals");
    engine::RegisterType<EntityVitals>("EntityVitals");
    engine::RegisterType<PlayerVitals>("PlayerVitals");
    engine::RegisterType<PlayerDeath>("PlayerDeath");
}

}  // namespace Varkon
