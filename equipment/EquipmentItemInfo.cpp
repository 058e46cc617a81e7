/*
 * Registers the settings shared by all kinds of equipment with the engine's reflection, one
 * function for each nested group and one that joins the groups into the asset.
 */
#include "equipment/EquipmentItemInfo.h"

#include "engine/content/Reflection.h"

namespace Varkon::Equipment {

void EquipmentItemInfo::GeneralInfo::Reflect(engine::Fields<GeneralInfo>& f) {
    // The lower bound applies to StaminaTakePerUse alone; a cost below 0 would give stamina back
    // on use.
    f.Field("UseWhileAirborne", &GeneralInfo::UseWhileAirborne)
        .Field("UseWhileRunning", &GeneralInfo::UseWhileRunning)
        .Field("CanStopReloading", &GeneralInfo::CanStopReloading)
        .Field("CrosshairID", &GeneralInfo::CrosshairID)
        .Field("StaminaTakePerUse", &GeneralInfo::StaminaTakePerUse).Min(0)
        .Field("MovementSpeedMod", &GeneralInfo::MovementSpeedMod);
}

// Serves both taking out and putting away, so a field added here appears in both groups.
void EquipmentItemInfo::ToggleWeaponStateModule::Reflect(engine::Fields<ToggleWeaponStateModule>& f) {
    f.Field("Duration", &ToggleWeaponStateModule::Duration).Min(0, "seconds")
        .Field("AnimationSpeed", &ToggleWeaponStateModule::AnimationSpeed)
        .Field("Audio", &ToggleWeaponStateModule::Audio)
        .Field("CameraForces", &ToggleWeaponStateModule::CameraForces);
}

void EquipmentItemInfo::AimingInfo::Reflect(engine::Fields<AimingInfo>& f) {
    // AimCamHeadbobMod is read when the item is equipped, so a change made while it is attached
    // takes effect at the next equip.
    f.Field("Enabled", &AimingInfo::Enabled)
        .Field("AimThreshold", &AimingInfo::AimThreshold)
        .Field("AimCamHeadbobMod", &AimingInfo::AimCamHeadbobMod)
        .Field("AimMovementSpeedMod", &AimingInfo::AimMovementSpeedMod)
        .Field("AimWhileAirborne", &AimingInfo::AimWhileAirborne)
        .Field("UseAimBlur", &AimingInfo::UseAimBlur)
        .Field("AimSounds", &AimingInfo::AimSounds);
}

void EquipmentItemInfo::Reflect(engine::Fields<EquipmentItemInfo>& f) {
    f.Field("General", &EquipmentItemInfo::General)
        .Field("Equipping", &EquipmentItemInfo::Equipping)
        .Field("Unequipping", &EquipmentItemInfo::Unequipping)
        .Field("Aiming", &EquipmentItemInfo::Aiming);
}

}  // namespace Varkon::Equipment
