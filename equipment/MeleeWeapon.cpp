/*
 * Picks a swing for a use, starts its cooldown and plays its effects through the host. Initialize
 * must run first, since it finds the melee settings that the use methods need; without them a use
 * is refused. A held use goes through the same path as a single one, so both share the cooldown
 * and the choice of swing.
 */
#include "equipment/MeleeWeapon.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/MeleeWeaponInfo.h"
#include "player/CameraPhysicsHandler.h"

namespace Varkon::Equipment {

void MeleeWeapon::Reflect(engine::Fields<MeleeWeapon>& f) {
    f.Base<EquipmentItem>()
        .State("m_LastFreeSwing", &MeleeWeapon::m_LastFreeSwing)
        .State("m_NextResetSwingSelectionTime", &MeleeWeapon::m_NextResetSwingSelectionTime);
}

void MeleeWeapon::Initialize(EquipmentHandler& eHandler) {
    EquipmentItem::Initialize(eHandler);
    m_MW = dynamic_cast<MeleeWeaponInfo*>(EInfo());
    // Only warnings: TryUseOnce checks both cases again and refuses the use.
    if (!m_MW) {
        engine::Log::Warning(this, "Melee weapon '{0}' needs melee settings (MeleeWeaponInfo); it cannot swing.",
                             GetGameObject()->GetName());
    } else if (m_MW->MeleeSettings.Swings.empty()) {
        engine::Log::Warning(this, "Melee weapon '{0}' has no swings; it cannot swing.", GetGameObject()->GetName());
    }
}

float MeleeWeapon::FirstSwingCooldown() const {
    return m_MW && !m_MW->MeleeSettings.Swings.empty() ? m_MW->MeleeSettings.Swings.front().Cooldown : 0.0f;
}

// A swing: its animation, camera kick and sound at once. The sweep that hits comes later.
bool MeleeWeapon::TryUseOnce(std::span<const engine::Ray>, int) {
    const float now = engine::Time::time();
    if (!m_MW || now < m_NextTimeCanUse) return false;
    MeleeSettingsInfo& settings = m_MW->MeleeSettings;
    if (settings.Swings.empty()) return false;
    // After a long enough pause the series starts over at the first swing. With ResetSwingsDelay 1
    // and a Cooldown of 0.5, a swing at 5.0 sets the limit to 6.0: a use at 5.8 selects as usual,
    // one at 6.2 takes the first swing.
    SwingData* swing = settings.ResetSwingsIfNotUsed && now > m_NextResetSwingSelectionTime
                           ? &settings.Swings.front()
                           : ItemSelection::Select(settings.Swings, m_LastFreeSwing, settings.SwingSelection);
    m_UseThreshold = swing->Cooldown;
    m_NextTimeCanUse = now + swing->Cooldown;
    if (settings.ResetSwingsIfNotUsed) m_NextResetSwingSelectionTime = now + settings.ResetSwingsDelay;
    EquipmentHandler* handler = EHandler();
    // Without a host the swing still counts and its cooldown runs; only the effects are left out.
    if (!handler) return true;
    handler->Animator_SetFloat(SwingIndexHash, static_cast<float>(swing->AnimationIndex));
    handler->Animator_SetTrigger(SwingHash);
    handler->Animator_SetFloat(SwingSpeedHash, swing->AnimationSpeed);
    if (CameraPhysicsHandler* camera = handler->CameraPhysics()) {
        camera->AddPositionForce(swing->SwingCamForces.PositionForce(), 1);
        camera->AddRotationForce(swing->SwingCamForces.RotationForce(), 1);
    }
    handler->PlayDelayedSound(swing->SwingAudio);
    return true;
}

bool MeleeWeapon::TryUseContinuously(std::span<const engine::Ray> rays, int useType) {
    return m_MW && m_MW->MeleeSettings.CanContinuouslyAttack && TryUseOnce(rays, useType);
}

}  // namespace Varkon::Equipment
