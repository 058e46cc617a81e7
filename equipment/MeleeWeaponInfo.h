/*
 * Holds the data for melee weapons and bare hands: a list of swings with the rules for choosing
 * among them, and extra settings for showing the arms. MeleeWeapon finds a MeleeWeaponInfo by a
 * cast on its item's settings, so UnarmedInfo, which derives from it, is accepted there too.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/LayerMask.h"
#include "equipment/DelayedSound.h"
#include "equipment/EquipmentItemInfo.h"
#include "framework/effects/ItemSelection.h"
#include "framework/springs/RecoilForce.h"
#include "world/DamageType.h"
#include "world/SurfaceEffects.h"

namespace Varkon::Equipment {

// One swing of a melee weapon.
struct SwingData {
    static void Reflect(engine::Fields<SwingData>& f);

    std::string SwingName = "Strong Attack";
    // Seconds before the next swing is accepted; MeleeWeapon counts them from the start of this
    // one.
    float Cooldown = 1.0f;
    float CastDelay = 0.4f;
    float CastRadius = 0.2f;
    float HitDamage = 15.0f;
    float HitImpact = 30.0f;
    // Sent to the animator as a float just before the swing trigger.
    int AnimationIndex = 0;
    float AnimationSpeed = 1.0f;
    DelayedSound SwingAudio;
    DelayedSound HitAudio;
    RecoilForce SwingCamForces;
    RecoilForce HitCamForces;
};

struct MeleeSettingsInfo {
    static void Reflect(engine::Fields<MeleeSettingsInfo>& f);

    engine::LayerMask HitMask;
    float MaxHitDistance = 1.5f;
    Surfaces::SurfaceEffects ImpactEffect = Surfaces::SurfaceEffects::Slash;
    Varkon::DamageType DamageType = Varkon::DamageType::Hit;
    // When false, MeleeWeapon refuses a held use, so each swing needs its own press.
    bool CanContinuouslyAttack = false;
    bool ResetSwingsIfNotUsed = false;
    // Seconds after the last swing until the choice returns to the first; matters only with
    // ResetSwingsIfNotUsed.
    float ResetSwingsDelay = 1.0f;
    ItemSelection::Method SwingSelection = ItemSelection::Method::RandomExcludeLast;
    std::vector<SwingData> Swings;
};

// The settings of a melee weapon.
class MeleeWeaponInfo : public EquipmentItemInfo {
public:
    static void Reflect(engine::Fields<MeleeWeaponInfo>& f);

    explicit MeleeWeaponInfo(std::string name = {}) : EquipmentItemInfo(std::move(name)) {}

    MeleeSettingsInfo MeleeSettings;
};

struct UnarmedSettingsInfo {
    static void Reflect(engine::Fields<UnarmedSettingsInfo>& f);

    bool AlwaysShowArms = false;
    // Seconds the raised arms stay up after the last tap.
    float ArmsShowDuration = 3.0f;
    DelayedSound ShowArmsAudio;
    float RunAnimSpeed = 1.0f;
    float RunAnimStartTime = 0.5f;
};

// The settings of bare hands.
class UnarmedInfo : public MeleeWeaponInfo {
public:
    static void Reflect(engine::Fields<UnarmedInfo>& f);

    explicit UnarmedInfo(std::string name = {}) : MeleeWeaponInfo(std::move(name)) {}

    UnarmedSettingsInfo UnarmedSettings;
};

}  // namespace Varkon::Equipment
