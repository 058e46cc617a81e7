/*
 * Describes the melee and unarmed settings to the reflection system, field by field. The derived
 * settings types register their base first, and the nested structs describe themselves, so a new
 * field needs a line only in the Reflect of the struct that holds it.
 */
#include "equipment/MeleeWeaponInfo.h"

#include "engine/content/Reflection.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon::Equipment {

// The two times and the cast radius have a minimum of 0; damage, impact and animation speed have
// none, so code that reads them must allow for negative values.
void SwingData::Reflect(engine::Fields<SwingData>& f) {
    f.Field("SwingName", &SwingData::SwingName)
        .Field("Cooldown", &SwingData::Cooldown).Min(0, "seconds")
        .Field("CastDelay", &SwingData::CastDelay).Min(0, "seconds")
        .Field("CastRadius", &SwingData::CastRadius).Min(0)
        .Field("HitDamage", &SwingData::HitDamage)
        .Field("HitImpact", &SwingData::HitImpact)
        .Field("AnimationIndex", &SwingData::AnimationIndex)
        .Field("AnimationSpeed", &SwingData::AnimationSpeed)
        .Field("SwingAudio", &SwingData::SwingAudio)
        .Field("HitAudio", &SwingData::HitAudio)
        .Field("SwingCamForces", &SwingData::SwingCamForces)
        .Field("HitCamForces", &SwingData::HitCamForces);
}

// Swings has no minimum count here: the list may be empty, and MeleeWeapon then refuses to swing.
void MeleeSettingsInfo::Reflect(engine::Fields<MeleeSettingsInfo>& f) {
    f.Field("HitMask", &MeleeSettingsInfo::HitMask)
        .Field("MaxHitDistance", &MeleeSettingsInfo::MaxHitDistance).Min(0)
        .Field("ImpactEffect", &MeleeSettingsInfo::ImpactEffect)
        .Field("DamageType", &MeleeSettingsInfo::DamageType)
        .Field("CanContinuouslyAttack", &MeleeSettingsInfo::CanContinuouslyAttack)
        .Field("ResetSwingsIfNotUsed", &MeleeSettingsInfo::ResetSwingsIfNotUsed)
        .Field("ResetSwingsDelay", &MeleeSettingsInfo::ResetSwingsDelay).Min(0, "seconds")
        .Field("SwingSelection", &MeleeSettingsInfo::SwingSelection)
        .Field("Swings", &MeleeSettingsInfo::Swings);
}

void MeleeWeaponInfo::Reflect(engine::Fields<MeleeWeaponInfo>& f) {
    f.Base<EquipmentItemInfo>().Field("MeleeSettings", &MeleeWeaponInfo::MeleeSettings);
}

void UnarmedSettingsInfo::Reflect(engine::Fields<UnarmedSettingsInfo>& f) {
    f.Field("AlwaysShowArms", &UnarmedSettingsInfo::AlwaysShowArms)
        .Field("ArmsShowDuration", &UnarmedSettingsInfo::ArmsShowDuration).Min(0, "seconds")
        .Field("ShowArmsAudio", &UnarmedSettingsInfo::ShowArmsAudio)
        .Field("RunAnimSpeed", &UnarmedSettingsInfo::RunAnimSpeed)
        .Field("RunAnimStartTime", &UnarmedSettingsInfo::RunAnimStartTime);
}

// The base call brings in MeleeSettings as well, so bare hands carry a full set of swings.
void UnarmedInfo::Reflect(engine::Fields<UnarmedInfo>& f) {
    f.Base<MeleeWeaponInfo>().Field("UnarmedSettings", &UnarmedInfo::UnarmedSettings);
}

}  // namespace Varkon::Equipment
