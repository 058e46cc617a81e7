#pragma once

#include "engine/core/Ref.h"
#include "framework/PlayerComponent.h"
#include "framework/Utils.h"

namespace engine {
template <class C>
class Fields;
class GameObject;
class Joystick;
}  // namespace engine

class FixedButton;
class FixedTouchField;

namespace Varkon {

// Where screen input becomes the player's input. Each frame it writes MoveInput from the
// on-screen joystick, LookInput from the look-drag area and Interact from the hold button, and
// keeps the Aim activity in line with the scope toggle; the touch buttons call Shoot,
// ReloadEquipment, Interact and Snip. Paused, or with the view locked (the item wheel), the
// player neither moves nor looks.
//
// UseEquipment is the keyboard and pad mapping of the equipment; the desktop input calls it.
class PlayerInput_PC : public PlayerComponent {
public:
    static void Reflect(engine::Fields<PlayerInput_PC>& f);

    // After the touch field has measured its drag, before the movement and camera read the input.
    int ExecutionOrder() const override { return -10; }

    void Shoot();
    void ReloadEquipment();
    void Interact(bool interact);
    // The scope toggle: flips it, and shows the scoped fire button exactly while it is on.
    void Snip();
    // A weapon was chosen in the catalogue: the scope goes down.
    void Equip(const MEquipmentItem& item);
    // Sets the scope toggle directly (a held aim key or button); the next frame follows it.
    void SetAim(bool aim);
    bool IsAimToggled() const { return isAim; }
    void UseEquipment();

    engine::Ref<engine::Joystick> variableJoystick;
    engine::Ref<engine::GameObject> touchPanel;
    engine::Ref<FixedButton> fixedButton;
    engine::Ref<FixedTouchField> fixedTouchField;
    engine::Ref<engine::GameObject> btnInteract;
    engine::Ref<engine::GameObject> btnShoot;
    float CameraAngleSpeed = 0.1f;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    GameEvent<const MEquipmentItem&>::Listener EquipListener();
    void ShowInteract(bool show);
    void ShowShootButton(bool show) const;
    void UpdateAim(Varkon::Player& player);

    bool isInteract = false;
    bool isAim = false;
    bool m_Listening = false;
};

}  // namespace Varkon
