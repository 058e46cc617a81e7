#pragma once

#include "engine/content/DesignerEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "framework/PlayerComponent.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class PlayerInput_PC;

// Keyboard, mouse and pad on top of the touch controls, through the named virtual buttons and axes
// of settings/InputSettings.json: "Horizontal"/"Vertical" move, "Mouse X"/"Mouse Y" look while the
// mouse is captured (the right stick looks at m_StickLookSpeed), "Jump", "Crouch" and "Prone"
// (toggles), "Run" (held), "Interact" (held), and the equipment through the touch input's
// UseEquipment. It runs after the touch input and adds to what that wrote, so a finger and a key
// can both steer in one build.
//
// A left click on the look-drag area captures the mouse; "Pause" (Escape, the phone's back key)
// releases it, or, when it is not captured, raises m_OnPause (wired to the pause menu).
class DesktopPlayerInput : public PlayerComponent {
public:
    static void Reflect(engine::Fields<DesktopPlayerInput>& f);

    int ExecutionOrder() const override { return -5; }

    // Look input per unit of "Mouse X"/"Mouse Y" (the axes are already 0.1 per pixel).
    float m_MouseSensitivity = 1.0f;
    bool m_InvertLook = false;
    // Look input per second at full right-stick deflection.
    float m_StickLookSpeed = 30.0f;
    float m_StickDeadZone = 0.19f;
    engine::Ref<PlayerInput_PC> m_TouchInput;
    engine::DesignerEvent<> m_OnPause;

protected:
    void OnDisable() override;
    void OnUpdate() override;

private:
    void UpdateCapture();
    engine::Vec2 LookDelta() const;
    void UpdateStates(Varkon::Player& player) const;
    bool MouseOverInterface() const;
};

}  // namespace Varkon
