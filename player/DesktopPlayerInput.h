#pragma once

#include "engine/content/DesignerEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class PlayerInput_PC;

// Keyboard, mouse and pad on top of the touch controls, through the named virtual buttons and axes
// of settings/InputSettings.json: "Horizontal"/"Vertical" move, "Mouse X"/"Mouse Y" look while the
// mouse is captured (the right stick looks at m_StickLookSpeed), "Jump", "Crouch" and "Prone"
// (toggles), "Run" (held), "Interact" (held), "Mouse ScrollWheel" into ScrollValue (the holster
// selection's scroll input), and the equipment through the touch input's UseEquipment. It runs after the touch input and adds to what that wrote, so a finger and a key
// can both steer in one build.
//
// The mouse works in one of two modes, switched by "MouseMode":
// - look (the default): a left click on the look-drag area, or on no interface element, captures
//   the mouse, which then turns the view and fires; "Pause" (Escape, the phone's back key)
//   releases it, and with the mouse free raises m_OnPause (wired to the pause menu);
// - finger: the mouse is never captured and acts as a finger on the touch panel (drag the look
//   area to look, hold the stick, press the buttons).
// A free mouse's presses belong to the interface in both modes (the engine does not read them as
// named buttons), so neither the capturing click nor a click on a touch button is a shot.
class DesktopPlayerInput : public PlayerComponent {
public:
    static void Reflect(engine::Fields<DesktopPlayerInput>& f);

    int ExecutionOrder() const override { return -5; }

    bool MouseAsFinger() const { return m_MouseAsFinger; }
    // Switches the mouse mode; a captured mouse is let go for the finger mode. Raises
    // m_OnMouseModeChanged on a real change.
    void SetMouseAsFinger(bool asFinger);

    // Look input per unit of "Mouse X"/"Mouse Y" (the shipped axes are 0.1 per count, the view
    // turns 5 degrees per look unit on the ground: 0.2 gives 0.1 degrees per count).
    float m_MouseSensitivity = 0.2f;
    bool m_InvertLook = false;
    // Look input per second at full right-stick deflection.
    float m_StickLookSpeed = 30.0f;
    float m_StickDeadZone = 0.19f;
    bool m_MouseAsFinger = false;
    engine::Ref<PlayerInput_PC> m_TouchInput;
    engine::DesignerEvent<> m_OnPause;
    engine::DesignerEvent<bool> m_OnMouseModeChanged;

protected:
    void OnDisable() override;
    void OnUpdate() override;

private:
    void UpdateCapture();
    bool ClickCaptures() const;
    engine::Vec2 LookDelta() const;
    void UpdateStates(Varkon::Player& player) const;
};

}  // namespace Varkon
