/*
 * Shows and hides the player's bare arms and turns taps into punches while they are up. Equip
 * subscribes to the player's run, jump and ground events and Unequip unsubscribes; in between, the
 * handlers pass movement on to the animator, and the end of a run or a landing also delays the
 * next punch. The visible flag ties the parts together: taps read it to choose between raising the
 * arms and punching, and OnUpdate lowers the arms once the time set by the last accepted tap has
 * passed.
 */
#include "equipment/Unarmed.h"

#include "engine/content/Reflection.h"
#include "engine/core/Time.h"
#include "equipment/EquipmentAnimationInfo.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/FPArmsHandler.h"
#include "equipment/MeleeWeaponInfo.h"
#include "framework/actors/Player.h"

namespace Varkon::Equipment {

namespace {
float Now() { return engine::Time::time(); }
}  // namespace

void Unarmed::Reflect(engine::Fields<Unarmed>& f) {
    f.Base<MeleeWeapon>()
        .State("m_NextTimeToHideArms", &Unarmed::m_NextTimeToHideArms)
        .State("m_ArmsAreVisible", &Unarmed::m_ArmsAreVisible);
}

void Unarmed::Initialize(EquipmentHandler& eHandler) {
    MeleeWeapon::Initialize(eHandler);
    // The cast gives null when the item's settings are of another kind, so test m_U before each
    // use.
    m_U = dynamic_cast<UnarmedInfo*>(EInfo());
}

bool Unarmed::AlwaysShowArms() const { return m_U && m_U->UnarmedSettings.AlwaysShowArms; }

// Carries out its own equip steps without calling the base Equip, and leaves the item unused.
void Unarmed::Equip(const std::shared_ptr<Items::Item>&) {
    EquipmentHandler* handler = EHandler();
    if (EquipmentAnimationInfo* animation = EAnimation(); animation && handler) {
        if (FPArmsHandler* arms = handler->FPArmsHandler()) animation->AssignArmAnimations(arms->Animator());
    }
    const Varkon::Player* player = Player();
    if (AlwaysShowArms() || (player && player->Run.Active())) ChangeArmsVisibility(true);
    m_NextTimeCanUse = Now() + FirstSwingCooldown();
    Listen(true);
    if (AlwaysShowArms()) ChangeArmsVisibility(true);
    m_GeneralEvents.OnEquipped.Invoke(true);
    if (handler) handler->Animator_SetFloat(RunSpeedHash, m_U ? m_U->UnarmedSettings.RunAnimSpeed : 1.0f);
}

void Unarmed::Unequip() {
    EquipmentHandler* handler = EHandler();
    // The trigger depends on the visible flag, so this has to come before
    // ChangeArmsVisibility(false) clears it.
    if (m_ArmsAreVisible && handler) handler->Animator_SetTrigger(HideHash);
    Listen(false);
    // With the listeners gone, a landing can no longer clear this flag, so unequipping in mid-air
    // would leave it set.
    if (handler) handler->Animator_SetBool(AirborneHash, false);
    ChangeArmsVisibility(false);
    m_GeneralEvents.OnEquipped.Invoke(false);
}

// The first tap only raises the arms; taps while they are up punch.
bool Unarmed::TryUseOnce(std::span<const engine::Ray> rays, int useType) {
    const Varkon::Player* player = Player();
    // A tap in the air is refused before the hide time is touched, so it neither raises the arms
    // nor keeps them up longer. Without a player the check is passed over.
    if (player && !player->IsGrounded.Get()) return false;
    // Each tap that gets this far restarts the countdown, whether or not a punch follows: at 3
    // seconds, taps at times 10 and 12 keep the arms up until 15, not 13.
    m_NextTimeToHideArms = Now() + (m_U ? m_U->UnarmedSettings.ArmsShowDuration : 3.0f);
    if (m_ArmsAreVisible) return MeleeWeapon::TryUseOnce(rays, useType);
    if (EquipmentHandler* handler = EHandler(); handler && m_U) handler->PlayDelayedSound(m_U->UnarmedSettings.ShowArmsAudio);
    ChangeArmsVisibility(true);
    // Raising the arms does not count as a use, so the caller is told that nothing was done.
    return false;
}

// Records the state even without a handler to animate it. The hide time and the hide trigger are
// left to the callers.
void Unarmed::ChangeArmsVisibility(bool show) {
    m_ArmsAreVisible = show;
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetBool(ArmsAreVisibleHash, show);
}

void Unarmed::OnUpdate() {
    // Testing the flag makes the hide trigger fire once per lowering instead of on every update
    // after the time has passed.
    if (AlwaysShowArms() || !m_ArmsAreVisible || Now() <= m_NextTimeToHideArms) return;
    ChangeArmsVisibility(false);
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetTrigger(HideHash);
}

void Unarmed::OnStartRunning() {
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetBool(RunningHash, true);
}

void Unarmed::OnStopRunning() {
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetBool(RunningHash, false);
    m_NextTimeCanUse = Now() + FirstSwingCooldown();
    ChangeArmsVisibility(false);
}

void Unarmed::OnStartJumping() {
    EquipmentHandler* handler = EHandler();
    if (!handler) return;
    // Both flags stay set through the jump; the landing branch of OnStartFalling clears them
    // together.
    handler->Animator_SetBool(AirborneHash, true);
    handler->Animator_SetBool(JumpingHash, true);
}

// Handles both changes of ground contact: false starts the fall, true ends it.
void Unarmed::OnStartFalling(bool isGrounded) {
    EquipmentHandler* handler = EHandler();
    if (!isGrounded) {
        if (handler) {
            handler->Animator_SetTrigger(FallingHash);
            handler->Animator_SetBool(AirborneHash, true);
        }
        // Leaving the ground stops here, so only a landing starts the cooldown below.
        return;
    }
    if (handler) {
        handler->Animator_SetBool(AirborneHash, false);
        handler->Animator_SetBool(JumpingHash, false);
    }
    m_NextTimeCanUse = Now() + FirstSwingCooldown();
}

void Unarmed::Listen(bool listen) {
    Varkon::Player* player = Player();
    // Repeated calls with the same value do nothing, so no listener is added twice. Without a
    // player m_Listening also stays as it was, so a later call can still do the work.
    if (!player || listen == m_Listening) return;
    if (listen) {
        player->Run.AddStartListener({this, &Unarmed::OnStartRunning});
        player->Run.AddStopListener({this, &Unarmed::OnStopRunning});
        player->Jump.AddStartListener({this, &Unarmed::OnStartJumping});
        player->IsGrounded.AddChangeListener({this, &Unarmed::OnGroundedChanged});
    } else {
        // Each removal mirrors an addition above; a new listener needs a line in both branches.
        player->Run.RemoveStartListener({this, &Unarmed::OnStartRunning});
        player->Run.RemoveStopListener({this, &Unarmed::OnStopRunning});
        player->Jump.RemoveStartListener({this, &Unarmed::OnStartJumping});
        player->IsGrounded.RemoveChangeListener({this, &Unarmed::OnGroundedChanged});
    }
    m_Listening = listen;
}

}  // namespace Varkon::Equipment
