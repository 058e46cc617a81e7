#pragma once

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "equipment/DelayedSound.h"
#include "framework/effects/SoundPlayer.h"
#include "framework/motion/DelayedCameraForce.h"

namespace Varkon::Equipment {

// The designer data every kind of equipment shares. Each kind derives its own asset that adds
// its data; an equipment item refers to one of them.
class EquipmentItemInfo : public engine::Asset {
public:
    static void Reflect(engine::Fields<EquipmentItemInfo>& f);

    struct GeneralInfo {
        static void Reflect(engine::Fields<GeneralInfo>& f);

        bool UseWhileAirborne = false;
        bool UseWhileRunning = false;
        // A single use request may cut a reload short.
        bool CanStopReloading = false;
        // The crosshair the HUD shows for this item.
        int CrosshairID = 0;
        // Stamina taken per successful use; 0 takes none.
        float StaminaTakePerUse = 0.0f;
        // Movement speed factor while this item is attached.
        float MovementSpeedMod = 1.0f;
    };

    // Taking the item out or putting it away.
    struct ToggleWeaponStateModule {
        static void Reflect(engine::Fields<ToggleWeaponStateModule>& f);

        // Seconds during which the item cannot be used after the change.
        float Duration = 0.6f;
        // The animator's speed parameter for the change.
        float AnimationSpeed = 1.0f;
        std::vector<DelayedSound> Audio;
        std::vector<DelayedCameraForce> CameraForces;
    };

    struct AimingInfo {
        static void Reflect(engine::Fields<AimingInfo>& f);

        bool Enabled = false;
        // Seconds after an aim start before the next one is allowed.
        float AimThreshold = 0.0f;
        // Head-bob multiplier handed to the camera while this item is attached.
        float AimCamHeadbobMod = 0.0f;
        // Extra movement speed factor while aiming.
        float AimMovementSpeedMod = 0.0f;
        bool AimWhileAirborne = false;
        bool UseAimBlur = false;
        SoundPlayer AimSounds;
    };

    explicit EquipmentItemInfo(std::string name = {}) : engine::Asset(std::move(name)) {}
    ~EquipmentItemInfo() override = 0;

    GeneralInfo General;
    ToggleWeaponStateModule Equipping;
    ToggleWeaponStateModule Unequipping;
    AimingInfo Aiming;
};

inline EquipmentItemInfo::~EquipmentItemInfo() = default;

}  // namespace Varkon::Equipment
