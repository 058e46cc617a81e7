#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "framework/actors/PlayerComponent.h"
#include "framework/events/Utils.h"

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
// ReloadEquipment, ChangeFireMode, Interact, Snip, Jump, ToggleCrouch and ToggleProne. Paused, or with the view
// locked (the item wheel), the player neither moves nor looks, nor changes stance.
//
// Pushing the stick forwards past its rim sprints: Run starts once the thumb is SprintPush
// stick radii beyond the rim, within SprintAngle degrees of straight ahead, and stops when it
// eases back under SprintKeepPush (or turns away, or lifts). Only the end of its own push stops
// Run, so a run held on the keyboard carries on. The sprint cue (the lit look of the stick) is
// shown exactly while the push has the player running.
//
// UseEquipment is the keyboard and pad mapping of the equipment; the desktop input calls it.
class PlayerInput_PC : public PlayerComponent {
public:
    static void Reflect(engine::Fields<PlayerInput_PC>& f);

    // After the touch field has measured its drag, before the movement and camera read the input.
    int ExecutionOrder() const override { return -10; }

    void Shoot();
    void ReloadEquipment();
    // The held weapon's next fire mode (the player's ChangeUseMode attempt).
    void ChangeFireMode();
    void Jump();
    // The keyboard's crouch and prone keys: each toggles its stance (crouching from prone rises
    // to a crouch, proning while prone stands up).
    void ToggleCrouch();
    void ToggleProne();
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
    engine::Ref<engine::GameObject> sprintCue;
    float SprintPush = 0.45f;
    float SprintKeepPush = 0.25f;
    float SprintAngle = 35.0f;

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
    void UpdateSprint(Varkon::Player& player);
    bool SprintPushed(engine::Vec2 offset) const;
    // The player, unless paused or with the view locked.
    Varkon::Player* ActivePlayer();

    bool isInteract = false;
    bool isAim = false;
    bool isSprintPush = false;
    bool m_Listening = false;
};

}  // namespace Varkon
