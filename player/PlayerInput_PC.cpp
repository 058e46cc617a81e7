#include "player/PlayerInput_PC.h"

#include <cmath>

#include "engine/canvas/Joystick.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "framework/actors/Player.h"
#include "framework/events/Utils.h"
#include "player/FixedButton.h"
#include "player/FixedTouchField.h"

namespace Varkon {

using engine::Input;
using engine::Vec2;

void PlayerInput_PC::Reflect(engine::Fields<PlayerInput_PC>& f) {
    f.Field("variableJoystick", &PlayerInput_PC::variableJoystick)
        .Field("touchPanel", &PlayerInput_PC::touchPanel)
        .Field("fixedButton", &PlayerInput_PC::fixedButton)
        .Field("fixedTouchField", &PlayerInput_PC::fixedTouchField)
        .Field("btnInteract", &PlayerInput_PC::btnInteract)
        .Field("btnShoot", &PlayerInput_PC::btnShoot)
        .Field("CameraAngleSpeed", &PlayerInput_PC::CameraAngleSpeed)
        .Field("sprintCue", &PlayerInput_PC::sprintCue)
        .Field("SprintPush", &PlayerInput_PC::SprintPush)
        .Field("SprintKeepPush", &PlayerInput_PC::SprintKeepPush)
        .Field("SprintAngle", &PlayerInput_PC::SprintAngle)
        .State("isInteract", &PlayerInput_PC::isInteract)
        .State("isAim", &PlayerInput_PC::isAim)
        .State("isSprintPush", &PlayerInput_PC::isSprintPush)
        .Method("Shoot", &PlayerInput_PC::Shoot)
        .Method("ReloadEquipment", &PlayerInput_PC::ReloadEquipment)
        .Method("ChangeFireMode", &PlayerInput_PC::ChangeFireMode)
        .Method("Interact", &PlayerInput_PC::Interact)
        .Method("Snip", &PlayerInput_PC::Snip)
        .Method("Jump", &PlayerInput_PC::Jump)
        .Method("ToggleCrouch", &PlayerInput_PC::ToggleCrouch)
        .Method("ToggleProne", &PlayerInput_PC::ToggleProne);
}

void PlayerInput_PC::OnStart() {
    if (engine::GameObject* panel = touchPanel.Get()) panel->SetActive(true);
    if (engine::Joystick* stick = variableJoystick.Get()) stick->GetGameObject()->SetActive(true);
    if (FixedTouchField* field = fixedTouchField.Get()) field->GetGameObject()->SetActive(true);
}

// Listening follows the enabled state (not only the first frame), so a component disabled and
// enabled again still hears the game's events.
void PlayerInput_PC::OnEnable() {
    if (m_Listening) return;
    Utils::ShowInteract.AddListener({this, &PlayerInput_PC::ShowInteract});
    Utils::Equip.AddListener(EquipListener());
    m_Listening = true;
}

// Only its own listeners go: the interaction prompt and others may listen to ShowInteract too.
void PlayerInput_PC::OnDisable() {
    if (!m_Listening) return;
    Utils::ShowInteract.RemoveListener({this, &PlayerInput_PC::ShowInteract});
    Utils::Equip.RemoveListener(EquipListener());
    m_Listening = false;
}

// The catalogue entry is only declared here, so the listener is a small forwarding function with
// this component as its owner (equal for equal components, so it can be removed again).
GameEvent<const MEquipmentItem&>::Listener PlayerInput_PC::EquipListener() {
    return {this, [self = this](const MEquipmentItem& item) { self->Equip(item); }};
}

void PlayerInput_PC::ShowInteract(bool show) {
    if (engine::GameObject* button = btnInteract.Get()) button->SetActive(show);
}

void PlayerInput_PC::ShowShootButton(bool show) const {
    if (engine::GameObject* button = btnShoot.Get()) button->SetActive(show);
}

void PlayerInput_PC::Shoot() {
    if (Varkon::Player* player = Player()) player->UseItem.Try(false, 0);
}

void PlayerInput_PC::ReloadEquipment() {
    if (Varkon::Player* player = Player()) player->Reload.TryStart();
}

void PlayerInput_PC::ChangeFireMode() {
    if (Varkon::Player* player = ActivePlayer()) player->ChangeUseMode.Try();
}

void PlayerInput_PC::Interact(bool interact) { isInteract = interact; }

Varkon::Player* PlayerInput_PC::ActivePlayer() {
    Varkon::Player* player = Player();
    return player && !player->Pause.Active() && !player->ViewLocked.Get() ? player : nullptr;
}

void PlayerInput_PC::Jump() {
    if (Varkon::Player* player = ActivePlayer()) player->Jump.TryStart();
}

void PlayerInput_PC::ToggleCrouch() {
    Varkon::Player* player = ActivePlayer();
    if (!player) return;
    if (player->Crouch.Active()) player->Crouch.TryStop(); else player->Crouch.TryStart();
}

void PlayerInput_PC::ToggleProne() {
    Varkon::Player* player = ActivePlayer();
    if (!player) return;
    if (player->Prone.Active()) player->Prone.TryStop(); else player->Prone.TryStart();
}

void PlayerInput_PC::Snip() {
    isAim = !isAim;
    ShowShootButton(isAim);
}

void PlayerInput_PC::SetAim(bool aim) {
    if (aim == isAim) return;
    Snip();
}

void PlayerInput_PC::Equip(const MEquipmentItem&) {
    isAim = false;
    ShowShootButton(false);
}

void PlayerInput_PC::OnUpdate() {
    Varkon::Player* player = Player();
    if (!player) return;
    if (player->Pause.Active() || player->ViewLocked.Get()) {
        player->MoveInput.Set(Vec2::Zero());
        player->LookInput.Set(Vec2::Zero());
        return;
    }
    Vec2 move = Vec2::Zero();
    if (const engine::Joystick* stick = variableJoystick.Get()) move = stick->Direction();
    if (player->Aim.Active() && player->Prone.Active()) move = Vec2::Zero();
    player->MoveInput.Set(move);
    const FixedTouchField* field = fixedTouchField.Get();
    player->LookInput.Set(field ? field->TouchDist * CameraAngleSpeed : Vec2::Zero());
    player->Interact.Set(isInteract);
    UpdateAim(*player);
    UpdateSprint(*player);
}

// Read after MoveInput is written, since the run's approver looks at the stick.
void PlayerInput_PC::UpdateSprint(Varkon::Player& player) {
    const engine::Joystick* stick = variableJoystick.Get();
    const bool pushed = stick && stick->IsHeld() && SprintPushed(stick->RawOffset());
    if (pushed && !player.Run.Active()) {
        player.Run.TryStart();
    } else if (!pushed && isSprintPush && player.Run.Active()) {
        player.Run.TryStop();
    }
    isSprintPush = pushed;
    engine::GameObject* cue = sprintCue.Get();
    const bool lit = pushed && player.Run.Active();
    if (cue && cue->IsActiveSelf() != lit) cue->SetActive(lit);
}

// Past the rim by the start push (the keep push once sprinting), and mostly forwards.
bool PlayerInput_PC::SprintPushed(Vec2 offset) const {
    const float length = offset.Magnitude();
    const float push = isSprintPush ? SprintKeepPush : SprintPush;
    return length > 0.0f && length - 1.0f >= push &&
           offset.y >= length * std::cos(SprintAngle * engine::Mathf::Deg2Rad);
}

// Repeated every frame, so an aim the equipment refused is asked for again while the toggle is on.
void PlayerInput_PC::UpdateAim(Varkon::Player& player) {
    if (!player.Aim.Active() && isAim) {
        player.Aim.TryStart();
        ShowShootButton(true);
    } else if (player.Aim.Active() && !isAim) {
        player.Aim.ForceStop();
        ShowShootButton(false);
    }
}

void PlayerInput_PC::UseEquipment() {
    Varkon::Player* player = Player();
    if (!player) return;
    if (Input::GetButtonDown("Drop") && !player->Reload.Active() && !player->Healing.Active()) {
        player->DropItem.Try(player->EquippedItem.Get());
        return;
    }
    if (Input::GetButtonDown("ChangeUseMode")) player->ChangeUseMode.Try();
    const int alternate = Input::GetButton("AlternateUse") ? 1 : 0;
    if (Input::GetButtonDown("UseEquipment")) {
        player->UseItem.Try(false, alternate);
    } else if (Input::GetButton("UseEquipment")) {
        player->UseItem.Try(true, alternate);
    }
    if (Input::GetButtonDown("ReloadEquipment")) player->Reload.TryStart();
    // The held aim key drives the same toggle as the scope button, so the frame's aim step
    // starts and stops Aim for both and neither undoes the other.
    const bool aim = Input::GetButton("Aim");
    if (Input::GetButtonDown("Aim")) SetAim(true);
    if (Input::GetButtonUp("Aim")) SetAim(false);
    if (Input::GetButton("Heal") && !aim) player->Healing.TryStart();
}

}  // namespace Varkon
