#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumValues.h"
#include "equipment/DelayedSound.h"
#include "equipment/EquipmentItemInfo.h"
#include "framework/effects/SoundPlayer.h"
#include "framework/motion/DelayedCameraForce.h"
#include "framework/utilities/EnumExtensions.h"

namespace Varkon::Equipment {

// The settings of a weapon that fires rounds from a magazine: its fire modes and rates, the
// sounds and camera kicks of a shot, and how it reloads.
class ProjectileWeaponInfo : public EquipmentItemInfo {
public:
    static void Reflect(engine::Fields<ProjectileWeaponInfo>& f);

    // A weapon's allowed modes are a set of these bits; its selected mode is exactly one.
    enum class FireMode : int32_t {
        None = 0,
        Safety = 1,
        SemiAuto = 2,
        Burst = 4,
        FullAuto = 8,
        All = -1,
    };
    // The largest single mode: cycling wraps from it to the first.
    static constexpr int MaxFireMode = static_cast<int>(FireMode::FullAuto);

    enum class ReloadType : int32_t {
        // The whole magazine is refilled at the end of one reload animation.
        Once = 0,
        // A start animation, one round per loop, then an end animation.
        Progressive = 1,
    };

    struct ShootingInfo {
        static void Reflect(engine::Fields<ShootingInfo>& f);

        ShootingInfo();

        // Whether every mode bit of `mode` is allowed.
        bool HasModes(int mode) const { return (static_cast<int>(Modes) & mode) == mode; }

        bool EnableAmmo = true;
        int MagazineSize = 30;
        FireMode Modes = FireMode::SemiAuto;
        // Fire-rate multiplier over the fraction of a magazine fired in the current use streak.
        engine::Curve FireRateOverTime;
        // Seconds between shots in safety and semi-automatic mode.
        float FireDuration = 0.22f;
        int BurstLength = 3;
        // Seconds one burst lasts, and the extra pause before the next.
        float BurstDuration = 0.3f;
        float BurstPause = 0.35f;
        int RoundsPerMinute = 450;
        // A dry fire plays the fire trigger with fire index 4.
        bool HasDryFireAnim = false;
        // Shots alternate between two fire animations.
        bool HasAlternativeFireAnim = false;
        float FireAnimationSpeed = 1.0f;
        SoundPlayer ShootAudio;
        // Played when a use streak ends.
        SoundPlayer ShootTailAudio;
        SoundPlayer DryShootAudio;
        DelayedSound FireModeChangeAudio;
        // Queued with every shot (bolt, mechanism).
        std::vector<DelayedSound> HandlingAudio;
        // Queued with every shot fired on the ground.
        std::vector<DelayedSound> CasingDropAudio;
        std::vector<DelayedCameraForce> HandlingCamForces;
    };

    struct ReloadingInfo {
        static void Reflect(engine::Fields<ReloadingInfo>& f);

        ProjectileWeaponInfo::ReloadType ReloadType = ProjectileWeaponInfo::ReloadType::Once;
        // Progressive: the start animation's length.
        float ReloadStartDuration = 0.0f;
        // Once: the whole reload; progressive: one round's loop.
        float ReloadDuration = 2.5f;
        // Progressive: the end animation's length.
        float ReloadEndDuration = 0.0f;
        // An empty magazine uses the empty-reload animation and duration.
        bool HasEmptyReload = false;
        float EmptyReloadDuration = 3.0f;
        // Progressive weapons: after the empty reload, go on round by round instead of filling at once.
        bool ProgressiveEmptyReload = false;
        float ReloadAnimationSpeed = 1.0f;
        float EmptyReloadAnimationSpeed = 1.0f;
        std::vector<DelayedSound> ReloadSounds;
        std::vector<DelayedSound> ReloadStartSounds;
        std::vector<DelayedSound> ReloadEndSounds;
        std::vector<DelayedSound> EmptyReloadSounds;
        std::vector<DelayedCameraForce> ReloadLoopCamForces;
        std::vector<DelayedCameraForce> ReloadStartCamForces;
        std::vector<DelayedCameraForce> ReloadEndCamForces;
        std::vector<DelayedCameraForce> EmptyReloadLoopCamForces;
    };

    explicit ProjectileWeaponInfo(std::string name = {}) : EquipmentItemInfo(std::move(name)) {}

    ShootingInfo Shooting;
    ReloadingInfo Reloading;
};

}  // namespace Varkon::Equipment

template <>
struct engine::EnumValues<Varkon::Equipment::ProjectileWeaponInfo::ReloadType>
    : engine::EnumList<Varkon::Equipment::ProjectileWeaponInfo::ReloadType::Once,
                       Varkon::Equipment::ProjectileWeaponInfo::ReloadType::Progressive> {};

template <>
struct engine::EnumValues<Varkon::Equipment::ProjectileWeaponInfo::FireMode>
    : engine::EnumFlags<Varkon::Equipment::ProjectileWeaponInfo::FireMode::Safety,
                        Varkon::Equipment::ProjectileWeaponInfo::FireMode::SemiAuto,
                        Varkon::Equipment::ProjectileWeaponInfo::FireMode::Burst,
                        Varkon::Equipment::ProjectileWeaponInfo::FireMode::FullAuto> {};

template <>
struct EnableFlags<Varkon::Equipment::ProjectileWeaponInfo::FireMode>
    : FlagMembers<Varkon::Equipment::ProjectileWeaponInfo::FireMode::None,
                  Varkon::Equipment::ProjectileWeaponInfo::FireMode::Safety,
                  Varkon::Equipment::ProjectileWeaponInfo::FireMode::SemiAuto,
                  Varkon::Equipment::ProjectileWeaponInfo::FireMode::Burst,
                  Varkon::Equipment::ProjectileWeaponInfo::FireMode::FullAuto,
                  Varkon::Equipment::ProjectileWeaponInfo::FireMode::All> {};
