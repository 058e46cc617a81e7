/*
 * Each frame moves the capsule with the velocity left by the frame before, then works out the next
 * one, so stick input read now shows in the following Move. The velocity lives in the player's
 * local frame: on the ground it is blended towards a target from the stick, in the air it gathers
 * air control and gravity. The approval methods hooked up at start run when an activity is asked
 * to start or stop; they may refuse, and on success also set the jump speed, the capsule height or
 * the current movement module. That module then drives speed and step length until the mode
 * changes.
 */
#include "player/PlayerMovement.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/actors/Player.h"

namespace Varkon {

void PlayerMovement::Reflect(engine::Fields<PlayerMovement>& f) {
    f.Field("m_Controller", &PlayerMovement::m_Controller)
        .Field("m_ObstacleCheckMask", &PlayerMovement::m_ObstacleCheckMask)
        .Field("m_Gravity", &PlayerMovement::m_Gravity)
        .Field("m_CoreMovement", &PlayerMovement::m_CoreMovement)
        .Field("m_RunState", &PlayerMovement::m_RunState)
        .Field("m_CrouchState", &PlayerMovement::m_CrouchState)
        .Field("m_ProneState", &PlayerMovement::m_ProneState)
        .Field("m_JumpState", &PlayerMovement::m_JumpState)
        .Field("m_SlidingState", &PlayerMovement::m_SlidingState);
}

namespace {

// Squared target speed below which the player counts as standing still for Walk.
constexpr float WalkThresholdSqr = 0.05f;
// Sliding speed decays at this rate per second once the player touches the stick.
constexpr float SlideDecayRate = 10.0f;
// How far above the feet the ground snap starts, how far down it looks and how high it leaves
// the feet above the hit.
constexpr float SnapRayStartHeight = 1.0f;
// Starting 1 above the feet, a length of 3 reaches 2 below them. Ground farther down gives no hit
// and leaves the player where it was placed.
constexpr float SnapRayLength = 3.0f;
constexpr float SnapLift = 0.08f;

}  // namespace

bool PlayerMovement::IsGrounded() const {
    const engine::CharacterController* mover = Mover();
    return mover && mover->isGrounded();
}

engine::Vec3 PlayerMovement::Velocity() const {
    const engine::CharacterController* mover = Mover();
    return mover ? mover->GetVelocity() : engine::Vec3::Zero();
}

float PlayerMovement::SlopeLimit() const {
    const engine::CharacterController* mover = Mover();
    return mover ? mover->GetSlopeLimit() : 0.0f;
}

// Spawn points and hand-placed players sit roughly on the ground; start exactly on it.
void PlayerMovement::OnCreate() { SnapToGround(); }

void PlayerMovement::SnapToGround() {
    engine::Transform* transform = GetTransform();
    const engine::Vec3 origin = transform->GetPosition() + transform->Up() * SnapRayStartHeight;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, -transform->Up(), hit, SnapRayLength, engine::LayerMask::All(),
                                 engine::QueryTriggerInteraction::Ignore)) {
        transform->SetPosition(hit.point + engine::Vec3::Up() * SnapLift);
    }
}

// With the player or mover missing this returns before hooking anything up, so none of the
// approvals or listeners below exist.
void PlayerMovement::OnEntityStart() {
    Varkon::Player* player = Player();
    engine::CharacterController* mover = Mover();
    if (ReportMissing(player, mover)) return;

    // Read before any stance changes the capsule, because this is the height that standing up
    // returns to.
    m_DefaultHeight = mover->GetHeight();

    // Jump gets no stop approval here, since OnLanded ends it by force. Run's approval to stop
    // just says yes; its module is cleared by the stop listener below.
    player->Run.SetStartTryer({this, &PlayerMovement::Try_Run});
    player->Run.SetStopTryer({this, &PlayerMovement::Try_StopRun});
    player->Jump.SetStartTryer({this, &PlayerMovement::Try_Jump});
    player->Crouch.SetStartTryer({this, &PlayerMovement::Try_StartCrouch});
    player->Crouch.SetStopTryer({this, &PlayerMovement::Try_StopCrouch});
    player->Prone.SetStartTryer({this, &PlayerMovement::Try_StartProne});
    player->Prone.SetStopTryer({this, &PlayerMovement::Try_StopProne});

    player->IsGrounded.AddChangeListener({this, &PlayerMovement::OnGroundingStateChanged});
    player->Run.AddStopListener({this, &PlayerMovement::StopRun});
    player->Death.AddListener({this, &PlayerMovement::OnDeath});
}

bool PlayerMovement::ReportMissing(const Varkon::Player* player, const engine::CharacterController* mover) {
    if (player && mover) return false;
    // OnUpdate asks every frame, so the flag keeps the log to one message. Both causes share it,
    // and the player is tested first.
    if (!m_ReportedMissing) {
        m_ReportedMissing = true;
        if (!player) {
            engine::Log::Error(this, "PlayerMovement on '{0}' is not part of a player; it will not move anything.",
                               GetGameObject()->GetName());
        } else {
            engine::Log::Error(this, "PlayerMovement on '{0}' has no character controller assigned; it will not move.",
                               GetGameObject()->GetName());
        }
    }
    return true;
}

void PlayerMovement::OnUpdate() {
    Varkon::Player* player = Player();
    engine::CharacterController* mover = Mover();
    if (ReportMissing(player, mover)) return;

    const float dt = engine::Time::deltaTime();
    // The grounded flag is read before Move, so it still describes the end of the previous move.
    // Move changes it, which is why the code below asks the mover again.
    const engine::Vec3 move = BuildMove(*player, dt, mover->isGrounded());
    m_CollisionFlags = mover->Move(move);

    // m_PreviouslyGrounded keeps last frame's value until the end of this method; setting it
    // earlier would hide landings here and the edge test in UpdateAirborne.
    if (m_CollisionFlags.Has(engine::CollisionFlags::Below) && !m_PreviouslyGrounded) OnLanded(*player);

    // Hitting a ceiling turns the rise into a fall: at a factor of 0.3, 5 up becomes 1.5 down. The
    // test for a rising speed keeps a second contact from flipping it back up.
    if (m_CollisionFlags.Has(engine::CollisionFlags::Above) && !mover->isGrounded() && m_DesiredVelocityLocal.y > 0.0f)
        m_DesiredVelocityLocal.y *= -m_CoreMovement.HeadBounceFactor;

    const engine::Vec3 target = CalcTargetVelocity(player->MoveInput.Get());
    // Grounded with Jump active matches neither branch on purpose: the jump speed has been set but
    // Move has not lifted the player yet, and UpdateGrounded would blend that speed towards 0.
    if (!mover->isGrounded())
        UpdateAirborne(*player, dt, target);
    else if (!player->Jump.Active())
        UpdateGrounded(*player, *mover, dt, target);

    player->IsGrounded.Set(mover->isGrounded());
    player->Velocity.Set(mover->GetVelocity());
    m_PreviouslyGrounded = mover->isGrounded();
}

// On the ground the vertical part is a fixed push down (not scaled by the frame time) that keeps
// the mover glued to ramps and steps going down, except in the frame a jump leaves the ground.
engine::Vec3 PlayerMovement::BuildMove(Varkon::Player& player, float dt, bool grounded) const {
    const engine::Transform* transform = GetTransform();
    if (!grounded) return transform->TransformVector(m_DesiredVelocityLocal * dt);
    const engine::Vec3 w = transform->TransformVector(m_DesiredVelocityLocal);
    // The jump part is a speed and needs dt, while the push is already a distance. At dt 0.02 a
    // jump speed of 6 rises 0.12 this frame, whereas a factor of 1 pushes down a whole unit.
    const float y = player.Jump.Active() ? w.y * dt : -m_CoreMovement.AntiBumpFactor;
    return {w.x * dt, y, w.z * dt};
}

void PlayerMovement::OnLanded(Varkon::Player& player) {
    // Taken before ForceStop, because the clamp at the end still needs to know whether a jump led
    // here.
    const bool wasJumping = player.Jump.Active();
    if (wasJumping) player.Jump.ForceStop();
    // Sent before the clamp below, so a fall at 12 units per second reports 12. The landing time
    // that follows starts the pause Try_Jump waits out.
    player.FallImpact.Send(std::fabs(m_DesiredVelocityLocal.y));
    m_LastLandTime = engine::Time::time();
    // Landing from a jump kills the momentum.
    if (wasJumping && m_DesiredVelocityLocal.Magnitude() > 1.0f)
        m_DesiredVelocityLocal = engine::Vec3::ClampMagnitude(m_DesiredVelocityLocal, 1.0f);
}

engine::Vec3 PlayerMovement::CalcTargetVelocity(engine::Vec2 moveInput) {
    // Full deflection is the most a stick gives; below that an analogue stick keeps its magnitude.
    if (moveInput.SqrMagnitude() > 1.0f) moveInput = moveInput.Normalized();
    // An exact zero matters to the callers: it selects damping instead of acceleration and ends a
    // run.
    if (moveInput.SqrMagnitude() == 0.0f) return engine::Vec3::Zero();

    // Backwards is tested first, so (0.5, -0.5) uses the back speed. Otherwise any sideways part
    // selects the side speed for both axes, even on a mostly forward push.
    float speed = m_CoreMovement.ForwardSpeed;
    if (moveInput.y < 0.0f)
        speed = m_CoreMovement.BackSpeed;
    else if (moveInput.x != 0.0f)
        speed = m_CoreMovement.SideSpeed;

    Varkon::Player* player = Player();
    // While running, SpeedMultiplier is itself the speed: 6 means 6 units per second at full
    // stick, whatever the forward speed is. In the other modes it scales the chosen speed, so 0.5
    // turns 4 into 2.
    if (player && player->Run.Active()) {
        // Running replaces the forward and side speeds; backwards stays at the back speed.
        if (speed == m_CoreMovement.ForwardSpeed || speed == m_CoreMovement.SideSpeed)
            speed = m_CurrentMovementState ? m_CurrentMovementState->SpeedMultiplier : m_RunState.SpeedMultiplier;
    } else if (m_CurrentMovementState) {
        speed *= m_CurrentMovementState->SpeedMultiplier;
    }
    if (player) speed *= player->MovementSpeedFactor.Get();

    return {moveInput.x * speed, 0.0f, moveInput.y * speed};
}

float PlayerMovement::SlopeAngle() const { return engine::Vec3::Angle(engine::Vec3::Up(), m_SurfaceNormal); }

void PlayerMovement::UpdateGrounded(Varkon::Player& player, engine::CharacterController& mover, float dt,
                                    engine::Vec3 target) {
    const float slopeAngle = SlopeAngle();
    const float slopeLimit = mover.GetSlopeLimit();
    // A mover that walks nothing but flat ground (limit 0) reads the curve at flat.
    const float steepness = slopeLimit > 0.0f ? slopeAngle / slopeLimit : 0.0f;
    // The curve is read as a share of the slope limit: 30 degrees against a limit of 45 reads it
    // at about 0.67. The angle has no direction, so uphill and downhill get the same factor.
    target = target * m_CoreMovement.SlopeSpeedMult.Evaluate(steepness);

    const float targetSqr = target.SqrMagnitude();
    const float rate = targetSqr > 0.0f ? m_CoreMovement.Acceleration : m_CoreMovement.Damping;
    // An acceleration of 5 at dt 0.02 closes a tenth of the gap each frame. The clamp keeps a long
    // frame from overshooting the target.
    const float k = engine::Mathf::Clamp01(rate * dt);
    m_DesiredVelocityLocal += (target - m_DesiredVelocityLocal) * k;

    UpdateWalkAndRun(player, targetSqr);
    if (m_SlidingState.Enabled) UpdateSliding(player, dt, slopeAngle);
    UpdateStepCycle(player, dt);
}

// Judges by the speed asked for, not the speed reached; the threshold is about 0.22 units per
// second. Run, Crouch and Prone each exclude Walk.
void PlayerMovement::UpdateWalkAndRun(Varkon::Player& player, float targetSqr) {
    const bool otherMode = player.Run.Active() || player.Crouch.Active() || player.Prone.Active();
    if (targetSqr > WalkThresholdSqr && !player.Walk.Active() && !otherMode)
        player.Walk.ForceStart();
    else if (player.Walk.Active() && (targetSqr < WalkThresholdSqr || otherMode))
        player.Walk.ForceStop();

    if (player.Run.Active() &&
        (targetSqr == 0.0f || player.MoveInput.Get().y < 0.0f || player.Stamina.Get() == 0.0f))
        player.Run.ForceStop();
}

void PlayerMovement::UpdateSliding(Varkon::Player& player, float dt, float slopeAngle) {
    // Normal plus down is zero on flat ground and points outwards and down on a slope: (0.71,
    // 0.71, 0) gives (0.71, -0.29, 0). It builds up only while the stick is at rest; otherwise, at
    // dt 0.02, a fifth is lost each frame.
    if (slopeAngle > m_SlidingState.SlideTreeshold && player.MoveInput.Get() == engine::Vec2::Zero())
        m_SlideVelocity += (m_SurfaceNormal + engine::Vec3::Down()) * m_SlidingState.SlideSpeed * dt;
    else
        m_SlideVelocity += -m_SlideVelocity * engine::Mathf::Clamp01(dt * SlideDecayRate);
    // The slide is kept in world space so that turning the player does not turn it; it is
    // converted only when added to the local velocity.
    m_DesiredVelocityLocal += GetTransform()->InverseTransformVector(m_SlideVelocity);
}

// Walking distance drives the step cycle the camera bob and the footsteps follow. A step length of
// 0 (a mode tuned to make no steps) holds the cycle at 0 rather than ending a step every frame.
void PlayerMovement::UpdateStepCycle(Varkon::Player& player, float dt) {
    const float stepTarget = m_CurrentMovementState ? m_CurrentMovementState->StepLength : m_CoreMovement.StepLength;
    // The length changes by at most one unit per second, so going from 1.5 to 1 takes half a
    // second and the cycle does not jump when the mode changes.
    m_CurrentStepLength = engine::Mathf::MoveTowards(m_CurrentStepLength, stepTarget, dt);
    if (!(m_CurrentStepLength > 0.0f)) {
        m_DistMovedSinceLastCycleEnded = 0.0f;
        player.MoveCycle.Set(0.0f);
        return;
    }
    m_DistMovedSinceLastCycleEnded += m_DesiredVelocityLocal.Magnitude() * dt;
    if (m_DistMovedSinceLastCycleEnded > m_CurrentStepLength) {
        // Subtracting keeps the overshoot: 2.1 moved with a length of 2 carries 0.1 into the next
        // step.
        m_DistMovedSinceLastCycleEnded -= m_CurrentStepLength;
        player.MoveCycleEnded.Send();
    }
    player.MoveCycle.Set(m_DistMovedSinceLastCycleEnded / m_CurrentStepLength);
}

void PlayerMovement::UpdateAirborne(Varkon::Player& player, float dt, engine::Vec3 target) {
    // Walked off an edge: the fall starts from rest, not from the ground push.
    if (m_PreviouslyGrounded && !player.Jump.Active()) m_DesiredVelocityLocal.y = 0.0f;
    // Air control adds to the velocity instead of blending, so momentum is kept when the stick is
    // released. A target of 5 with acceleration 5, control 0.1 and dt 0.02 adds 0.05 per frame.
    m_DesiredVelocityLocal += target * (m_CoreMovement.Acceleration * m_CoreMovement.AirborneControl * dt);
    m_DesiredVelocityLocal.y -= m_Gravity * dt;
}

bool PlayerMovement::Try_Run() {
    Varkon::Player* player = Player();
    if (!player || !m_RunState.Enabled) return false;
    // Starting needs 15 stamina but a run lasts until 0, so a drained player does not flicker in
    // and out of running.
    if (player->Stamina.Get() < 15.0f || player->MoveInput.Get().y < 0.0f || !player->IsGrounded.Get()) return false;
    if (player->Crouch.Active() || player->Aim.Active() || player->Prone.Active()) return false;
    // Set only after every refusal has passed, since a refused run must leave a crouch or prone
    // module in place.
    m_CurrentMovementState = &m_RunState;
    return true;
}

void PlayerMovement::StopRun() { m_CurrentMovementState = nullptr; }

bool PlayerMovement::Try_Jump() {
    Varkon::Player* player = Player();
    engine::CharacterController* mover = Mover();
    if (!player || !mover) return false;

    // Jumping from a lowered stance stands the player up (one level at a time) instead.
    if (player->Crouch.Active()) {
        player->Crouch.TryStop();
        return false;
    }
    if (player->Prone.Active()) {
        // Tries to stand fully first; if that is refused, for instance by a low ceiling, the lower
        // crouch height may still fit. Either way this press does not jump.
        if (!player->Prone.TryStop()) player->Crouch.TryStart();
        return false;
    }
    if (m_JumpState.Enabled && mover->isGrounded() && engine::Time::time() > m_LastLandTime + m_JumpState.JumpTimer) {
        // The launch speed that gravity uses up at JumpHeight: gravity 20 and height 1 give the
        // root of 40, about 6.3. The fmax keeps a negative product from reaching the square root.
        m_DesiredVelocityLocal.y = std::sqrt(std::fmax(2.0f * m_Gravity * m_JumpState.JumpHeight, 0.0f));
        return true;
    }
    return false;
}

bool PlayerMovement::Try_ToggleCrouch(LowerHeightStateModule* state) {
    Varkon::Player* player = Player();
    if (!player || !m_CrouchState.Enabled) return false;
    // The height change comes first because it can refuse, and then neither stance has been
    // touched.
    if (!Try_ChangeControllerHeight(player->Crouch.Active() ? nullptr : state)) return false;
    // Forced, because TryStop would go through Try_StopProne and ask for the standing height,
    // undoing the crouch just set.
    player->Prone.ForceStop();
    return true;
}

bool PlayerMovement::Try_ToggleProne(LowerHeightStateModule* state) {
    Varkon::Player* player = Player();
    if (!player || !m_ProneState.Enabled) return false;
    if (!Try_ChangeControllerHeight(player->Prone.Active() ? nullptr : state)) return false;
    player->Crouch.ForceStop();
    return true;
}

bool PlayerMovement::Try_ChangeControllerHeight(LowerHeightStateModule* state) {
    Varkon::Player* player = Player();
    engine::CharacterController* mover = Mover();
    if (!player || !mover) return false;

    const float now = engine::Time::time();
    // Zero means no change has set a cool-down yet. Getting up has to wait too: lying down at 10
    // with a duration of 0.5 blocks all changes up to 10.5.
    if (m_NextTimeCanChangeHeight != 0.0f && now <= m_NextTimeCanChangeHeight) return false;
    if (!player->IsGrounded.Get() || player->Run.Active()) return false;

    // No state means standing. Rising from 1 to a default of 1.8 needs the 0.8 above the head to
    // be clear.
    const float height = state ? state->ControllerHeight : m_DefaultHeight;
    const float current = mover->GetHeight();
    // Rising needs room above; lowering never does.
    if (height > current && DoCollisionCheck(true, height - current)) return false;

    // Getting up sets no cool-down, so the player may duck again at once.
    if (state) m_NextTimeCanChangeHeight = now + state->TransitionDuration;
    SetHeight(height);
    m_CurrentMovementState = state;
    return true;
}

bool PlayerMovement::DoCollisionCheck(bool checkAbove, float maxDistance) const {
    const engine::CharacterController* mover = Mover();
    const float height = mover ? mover->GetHeight() : 0.0f;
    // The position is at the feet, so the upward ray starts at the top of the current capsule. The
    // check must therefore run before SetHeight.
    const engine::Vec3 origin = GetTransform()->GetPosition() + (checkAbove ? engine::Vec3::Up() * height : engine::Vec3::Zero());
    return engine::Physics::Raycast(origin, checkAbove ? engine::Vec3::Up() : engine::Vec3::Down(), maxDistance,
                                    m_ObstacleCheckMask, engine::QueryTriggerInteraction::Ignore);
}

// The feet stay where they are: the capsule grows and shrinks from the ground up.
void PlayerMovement::SetHeight(float height) {
    engine::CharacterController* mover = Mover();
    if (!mover) return;
    mover->SetHeight(height);
    mover->SetCenter(engine::Vec3::Up() * (height * 0.5f));
}

// UpdateWalkAndRun runs only on the ground, so leaving it has to end Walk and Run here.
void PlayerMovement::OnGroundingStateChanged(const bool& grounded) {
    if (grounded) return;
    Varkon::Player* player = Player();
    if (!player) return;
    player->Walk.ForceStop();
    player->Run.ForceStop();
}

// Kept until the next hit or SetSurfaceNormal, so the slope code works with the surface touched
// last.
void PlayerMovement::OnControllerColliderHit(const engine::ControllerColliderHit& hit) { m_SurfaceNormal = hit.normal; }

// Clears the speed but not gravity: as long as OnUpdate runs, a player who dies in the air falls
// on from rest.
void PlayerMovement::OnDeath() { m_DesiredVelocityLocal = engine::Vec3::Zero(); }

}  // namespace Varkon
