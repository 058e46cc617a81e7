#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/CharacterController.h"
#include "framework/actors/PlayerComponent.h"
#include "player/MovementStateModules.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Player movement modes: what the player is doing as far as animation and sound care.
enum class PlayerStateType : int {
    None = 0,
    Idle = 1,
    Walk = 2,
    Crouch = 3,
    Run = 4,
    Aim = 5,
    Prone = 6,
    OnLadder = 7,
    Retraction = 8,
};

// Moves the player's capsule once per frame from the joystick vector: acceleration and damping on
// the ground, weak air control and gravity in the air, slope-dependent speed, optional sliding on
// steep ground and a landing impulse. It approves Run, Jump, Crouch and Prone on the player,
// changes the capsule height for crouching and lying prone, keeps Walk in step with the motion and
// publishes IsGrounded, Velocity, FallImpact, MoveCycle and MoveCycleEnded.
class PlayerMovement : public PlayerComponent {
public:
    using CoreMovementModule = Varkon::CoreMovementModule;
    using MovementStateModule = Varkon::MovementStateModule;
    using LowerHeightStateModule = Varkon::LowerHeightStateModule;
    using JumpStateModule = Varkon::JumpStateModule;
    using SlidingStateModule = Varkon::SlidingStateModule;

    static void Reflect(engine::Fields<PlayerMovement>& f);

    // The mover's grounded flag and velocity (false and zero without a mover).
    bool IsGrounded() const;
    engine::Vec3 Velocity() const;
    // Steepest walkable slope of the mover, in degrees (0 without a mover).
    float SlopeLimit() const;

    engine::Vec3 SurfaceNormal() const { return m_SurfaceNormal; }
    void SetSurfaceNormal(engine::Vec3 normal) { m_SurfaceNormal = normal; }
    float DefaultHeight() const { return m_DefaultHeight; }
    void SetDefaultHeight(float height) { m_DefaultHeight = height; }

    // Designer tuning, reachable from code (tests, debug tools).
    CoreMovementModule& CoreMovement() { return m_CoreMovement; }
    MovementStateModule& RunState() { return m_RunState; }
    LowerHeightStateModule& CrouchState() { return m_CrouchState; }
    LowerHeightStateModule& ProneState() { return m_ProneState; }
    JumpStateModule& JumpState() { return m_JumpState; }
    SlidingStateModule& SlidingState() { return m_SlidingState; }
    float Gravity() const { return m_Gravity; }
    void SetGravity(float gravity) { m_Gravity = gravity; }
    engine::Ref<engine::CharacterController> Controller() const { return m_Controller; }
    void SetController(engine::Ref<engine::CharacterController> controller) { m_Controller = controller; }
    void SetObstacleCheckMask(engine::LayerMask mask) { m_ObstacleCheckMask = mask; }

    // The current mode's module: none while walking, else the run, crouch or prone module.
    const MovementStateModule* CurrentMovementState() const { return m_CurrentMovementState; }
    // Desired velocity in the player's local frame, units per second.
    engine::Vec3 DesiredVelocityLocal() const { return m_DesiredVelocityLocal; }
    engine::Vec3 SlideVelocity() const { return m_SlideVelocity; }

    // The velocity the stick asks for, in the player's local frame (x strafe, z forward).
    engine::Vec3 CalcTargetVelocity(engine::Vec2 moveInput);

    void OnEntityStart() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    // The mover, or none; the frame logs once when it or the player is missing.
    engine::CharacterController* Mover() const { return m_Controller.Get(); }
    bool ReportMissing(const Varkon::Player* player, const engine::CharacterController* mover);
    void SnapToGround();
    engine::Vec3 BuildMove(Varkon::Player& player, float dt, bool grounded) const;
    void OnLanded(Varkon::Player& player);
    void UpdateGrounded(Varkon::Player& player, engine::CharacterController& mover, float dt, engine::Vec3 target);
    void UpdateWalkAndRun(Varkon::Player& player, float targetSqr);
    void UpdateSliding(Varkon::Player& player, float dt, float slopeAngle);
    void UpdateStepCycle(Varkon::Player& player, float dt);
    void UpdateAirborne(Varkon::Player& player, float dt, engine::Vec3 target);
    float SlopeAngle() const;

    bool Try_Run();
    // A run may always end (the held run key or the pushed stick let go).
    bool Try_StopRun() { return true; }
    void StopRun();
    bool Try_Jump();
    bool Try_StartCrouch() { return Try_ToggleCrouch(&m_CrouchState); }
    bool Try_StopCrouch() { return Try_ToggleCrouch(nullptr); }
    bool Try_StartProne() { return Try_ToggleProne(&m_ProneState); }
    bool Try_StopProne() { return Try_ToggleProne(nullptr); }
    bool Try_ToggleCrouch(LowerHeightStateModule* state);
    bool Try_ToggleProne(LowerHeightStateModule* state);
    bool Try_ChangeControllerHeight(LowerHeightStateModule* state);
    bool DoCollisionCheck(bool checkAbove, float maxDistance) const;
    void SetHeight(float height);
    void OnGroundingStateChanged(const bool& grounded);
    void OnDeath();

    engine::Vec3 m_SurfaceNormal;
    float m_DefaultHeight = 0.0f;

    engine::Ref<engine::CharacterController> m_Controller;
    engine::LayerMask m_ObstacleCheckMask = engine::LayerMask::All();
    float m_Gravity = 20.0f;
    CoreMovementModule m_CoreMovement;
    MovementStateModule m_RunState;
    LowerHeightStateModule m_CrouchState;
    LowerHeightStateModule m_ProneState;
    JumpStateModule m_JumpState;
    SlidingStateModule m_SlidingState;

    MovementStateModule* m_CurrentMovementState = nullptr;
    engine::Vec3 m_DesiredVelocityLocal;
    engine::Vec3 m_SlideVelocity;
    engine::CollisionFlags m_CollisionFlags;
    bool m_PreviouslyGrounded = false;
    float m_LastLandTime = 0.0f;
    float m_NextTimeCanChangeHeight = 0.0f;
    float m_DistMovedSinceLastCycleEnded = 0.0f;
    float m_CurrentStepLength = 0.0f;

    bool m_ReportedMissing = false;
};

}  // namespace Varkon
