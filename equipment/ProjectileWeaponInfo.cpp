/*
 * Binds the names of the weapon settings to their members for the reflection system, together with
 * the limits some of them must keep, and gives the fire-rate curve its starting shape. The
 * shooting and reloading groups each describe their own members, and the outer class then takes in
 * both groups as single fields next to those of its base.
 */
#include "equipment/ProjectileWeaponInfo.h"

#include "engine/content/Reflection.h"

namespace Varkon::Equipment {

// Two keys of value 1, at fractions 0 and 1, make a flat curve, so a streak leaves the rate alone
// until the settings supply another curve: with 15 of 30 rounds fired the fraction is 0.5 and the
// multiplier is still 1.
ProjectileWeaponInfo::ShootingInfo::ShootingInfo()
    : FireRateOverTime({engine::Keyframe(0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f)}) {}

// A limit belongs to the field named just before it, so keep the two together when reordering. A
// magazine size of 0 is accepted, but RoundsPerMinute has to be positive because a rate of 0 gives
// no finite time between shots; the default 450 gives 60 / 450, about 0.133 seconds.
void ProjectileWeaponInfo::ShootingInfo::Reflect(engine::Fields<ShootingInfo>& f) {
    f.Field("EnableAmmo", &ShootingInfo::EnableAmmo)
        .Field("MagazineSize", &ShootingInfo::MagazineSize).Min(0)
        .Field("Modes", &ShootingInfo::Modes)
        .Field("FireRateOverTime", &ShootingInfo::FireRateOverTime)
        .Field("FireDuration", &ShootingInfo::FireDuration).Min(0, "seconds")
        .Field("BurstLength", &ShootingInfo::BurstLength).Min(0)
        .Field("BurstDuration", &ShootingInfo::BurstDuration).Min(0, "seconds")
        .Field("BurstPause", &ShootingInfo::BurstPause)
        .Field("RoundsPerMinute", &ShootingInfo::RoundsPerMinute).Positive()
        .Field("HasDryFireAnim", &ShootingInfo::HasDryFireAnim)
        .Field("HasAlternativeFireAnim", &ShootingInfo::HasAlternativeFireAnim)
        .Field("FireAnimationSpeed", &ShootingInfo::FireAnimationSpeed)
        .Field("ShootAudio", &ShootingInfo::ShootAudio)
        .Field("ShootTailAudio", &ShootingInfo::ShootTailAudio)
        .Field("DryShootAudio", &ShootingInfo::DryShootAudio)
        .Field("FireModeChangeAudio", &ShootingInfo::FireModeChangeAudio)
        .Field("HandlingAudio", &ShootingInfo::HandlingAudio)
        .Field("CasingDropAudio", &ShootingInfo::CasingDropAudio)
        .Field("HandlingCamForces", &ShootingInfo::HandlingCamForces);
}

// ReloadType decides how ReloadDuration counts: a progressive reload of 4 rounds at 2.5 seconds
// each takes 10 seconds plus the start and end durations, while a Once reload takes 2.5 in total.
void ProjectileWeaponInfo::ReloadingInfo::Reflect(engine::Fields<ReloadingInfo>& f) {
    f.Field("ReloadType", &ReloadingInfo::ReloadType)
        .Field("ReloadStartDuration", &ReloadingInfo::ReloadStartDuration).Min(0, "seconds")
        .Field("ReloadDuration", &ReloadingInfo::ReloadDuration).Min(0, "seconds")
        .Field("ReloadEndDuration", &ReloadingInfo::ReloadEndDuration).Min(0, "seconds")
        .Field("HasEmptyReload", &ReloadingInfo::HasEmptyReload)
        .Field("EmptyReloadDuration", &ReloadingInfo::EmptyReloadDuration).Min(0, "seconds")
        .Field("ProgressiveEmptyReload", &ReloadingInfo::ProgressiveEmptyReload)
        .Field("ReloadAnimationSpeed", &ReloadingInfo::ReloadAnimationSpeed)
        .Field("EmptyReloadAnimationSpeed", &ReloadingInfo::EmptyReloadAnimationSpeed)
        .Field("ReloadSounds", &ReloadingInfo::ReloadSounds)
        .Field("ReloadStartSounds", &ReloadingInfo::ReloadStartSounds)
        .Field("ReloadEndSounds", &ReloadingInfo::ReloadEndSounds)
        .Field("EmptyReloadSounds", &ReloadingInfo::EmptyReloadSounds)
        .Field("ReloadLoopCamForces", &ReloadingInfo::ReloadLoopCamForces)
        .Field("ReloadStartCamForces", &ReloadingInfo::ReloadStartCamForces)
        .Field("ReloadEndCamForces", &ReloadingInfo::ReloadEndCamForces)
        .Field("EmptyReloadLoopCamForces", &ReloadingInfo::EmptyReloadLoopCamForces);
}

// A new setting belongs in the Reflect of its own group; only a new group needs a line here.
void ProjectileWeaponInfo::Reflect(engine::Fields<ProjectileWeaponInfo>& f) {
    f.Base<EquipmentItemInfo>()
        .Field("Shooting", &ProjectileWeaponInfo::Shooting)
        .Field("Reloading", &ProjectileWeaponInfo::Reloading);
}

}  // namespace Varkon::Equipment
