/*
 * Turns keyboard, mouse and gamepad input into the player's movement, look, scroll and action
 * states. OnUpdate settles the mouse mode and capture first, because LookDelta chooses its source
 * by whether the mouse is captured. That step runs even while the player is paused or the view is
 * locked, so the mouse can still be released and the pause event raised; the rest stops at that
 * check. Move and look are added to what the player already holds, while scroll is overwritten.
 */
#include "player/DesktopPlayerInput.h"

#include <cmath>

#include "engine/canvas/EventSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/actors/Player.h"
#include "player/FixedTouchField.h"
#include "player/PlayerInput_PC.h"

namespace Varkon {

using engine::Input;
using engine::Vec2;

void DesktopPlayerInput::Reflect(engine::Fields<DesktopPlayerInput>& f) {
    f.Field("m_MouseSensitivity", &DesktopPlayerInput::m_MouseSensitivity)
        .Field("m_InvertLook", &DesktopPlayerInput::m_InvertLook)
        .Field("m_StickLookSpeed", &DesktopPlayerInput::m_StickLookSpeed)
        .Field("m_StickDeadZone", &DesktopPlayerInput::m_StickDeadZone)
        .Field("m_MouseAsFinger", &DesktopPlayerInput::m_MouseAsFinger)
        .Field("m_TouchInput", &DesktopPlayerInput::m_TouchInput)
        .Field("m_OnPause", &DesktopPlayerInput::m_OnPause)
        .Field("m_OnMouseModeChanged", &DesktopPlayerInput::m_OnMouseModeChanged)
        .Method("SetMouseAsFinger", &DesktopPlayerInput::SetMouseAsFinger);
}

// Once disabled, this component no longer reads the Pause button, so a mouse left captured could
// not be released from here.
void DesktopPlayerInput::OnDisable() {
    if (Input::IsMouseCaptured()) Input::SetMouseCaptured(false);
}

namespace {

// Rescales what lies beyond the dead zone so the output starts at 0 at its edge instead of
// jumping, and still reaches 1 at full deflection. With a zone of 0.19, an input of 0.595 gives
// 0.405 / 0.81 = 0.5. A zone of 1 or more returns 0, which also avoids dividing by zero.
float CutDeadZone(float v, float deadZone) {
    const float a = std::fabs(v);
    if (a <= deadZone || deadZone >= 1.0f) return 0.0f;
    return std::copysign((a - deadZone) / (1.0f - deadZone), v);
}

}  // namespace

void DesktopPlayerInput::SetMouseAsFinger(bool asFinger) {
    if (asFinger == m_MouseAsFinger) return;
    m_MouseAsFinger = asFinger;
    if (asFinger && Input::IsMouseCaptured()) Input::SetMouseCaptured(false);
    engine::Log::Info(asFinger ? "Mouse: a finger on the touch controls (press M for mouse look)."
                               : "Mouse: look mode, click the view to capture the mouse (M: mouse as a finger).");
    // Raised after the field and the capture are updated, so listeners see the new mode already in
    // place.
    m_OnMouseModeChanged.Invoke(asFinger);
}

// In look mode a click captures unless an interface element other than the look area takes it
// (a button, the stick): those stay the mouse's to press.
bool DesktopPlayerInput::ClickCaptures() const {
    if (m_MouseAsFinger || Input::IsMouseCaptured() || !Input::GetMouseButtonDown(0)) return false;
    const engine::Vec3 mouse = Input::mousePosition();
    const engine::GameObject* hit = engine::EventSystem::Raycast({mouse.x, mouse.y});
    if (!hit) return true;
    const PlayerInput_PC* touch = m_TouchInput.Get();
    const FixedTouchField* field = touch ? touch->fixedTouchField.Get() : nullptr;
    // Without a touch input or a look area to compare with, a click on any interface element does
    // not capture.
    return field && hit == field->GetGameObject();
}

void DesktopPlayerInput::UpdateCapture() {
    if (Input::GetButtonDown("MouseMode")) SetMouseAsFinger(!m_MouseAsFinger);
    if (Input::GetButtonDown("Pause")) {
        // A captured mouse uses up the first press of Pause; it takes another press, with the
        // mouse free, to raise the event.
        if (Input::IsMouseCaptured()) {
            Input::SetMouseCaptured(false);
        } else {
            m_OnPause.Invoke();
        }
        // Leaving here keeps a click in the same frame from capturing the mouse that was just
        // released.
        return;
    }
    if (ClickCaptures()) Input::SetMouseCaptured(true);
}

Vec2 DesktopPlayerInput::LookDelta() const {
    Vec2 look = Vec2::Zero();
    if (Input::IsMouseCaptured()) {
        look = Vec2{Input::GetAxisRaw("Mouse X"), Input::GetAxisRaw("Mouse Y")} * m_MouseSensitivity;
    } else if (Input::IsGamepadConnected()) {
        // The named look axes also carry the free mouse's motion, so the stick is read directly.
        const Vec2 stick{CutDeadZone(Input::GetGamepadAxis(engine::GamepadAxis::RightStickX), m_StickDeadZone),
                         CutDeadZone(Input::GetGamepadAxis(engine::GamepadAxis::RightStickY), m_StickDeadZone)};
        // The stick gives a rate, so it is multiplied by the frame time: full deflection at 30 per
        // second adds 0.5 in a 1/60 second frame. Unscaled time keeps the look speed independent
        // of the game's time scale.
        look = stick * (m_StickLookSpeed * engine::Time::unscaledDeltaTime());
    }
    if (m_InvertLook) look.y = -look.y;
    return look;
}

void DesktopPlayerInput::UpdateStates(Varkon::Player& player) const {
    if (Input::GetButtonDown("Jump")) player.Jump.TryStart();
    if (Input::GetButtonDown("Crouch")) {
        if (player.Crouch.Active()) player.Crouch.TryStop(); else player.Crouch.TryStart();
    }
    if (Input::GetButtonDown("Prone")) {
        if (player.Prone.Active()) player.Prone.TryStop(); else player.Prone.TryStart();
    }
    const bool run = Input::GetButton("Run");
    // Tried again in each update while the button is held, so a start that was refused can still
    // succeed later. Stopping needs the release itself, so a run begun by other means is not
    // cancelled just because this button is up.
    if (run && !player.Run.Active()) player.Run.TryStart();
    if (!run && Input::GetButtonUp("Run") && player.Run.Active()) player.Run.TryStop();
    if (Input::GetButton("Interact")) player.Interact.Set(true);
}

void DesktopPlayerInput::OnUpdate() {
    UpdateCapture();
    Varkon::Player* player = Player();
    if (!player || player->Pause.Active() || player->ViewLocked.Get()) return;

    const Vec2 keys{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    // Keys do not move a player who is aiming while prone.
    if (!keys.IsZero() && !(player->Aim.Active() && player->Prone.Active())) {
        // Clamping the sum keeps a finger and a key together from exceeding full speed input, and
        // cuts a diagonal of (1, 1) to about (0.71, 0.71).
        player->MoveInput.Set(Vec2::ClampMagnitude(player->MoveInput.Get() + keys, 1.0f));
    }
    const Vec2 look = LookDelta();
    if (!look.IsZero()) player->LookInput.Set(player->LookInput.Get() + look);
    player->ScrollValue.Set(Input::GetAxisRaw("Mouse ScrollWheel"));
    UpdateStates(*player);
    if (PlayerInput_PC* touch = m_TouchInput.Get()) touch->UseEquipment();
}

}  // namespace Varkon
