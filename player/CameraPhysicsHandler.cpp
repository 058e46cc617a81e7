/*
 * Turns the player's movement, looks, landings, hits and nearby explosions into spring forces that
 * move the camera. Each fixed step picks a motion state, gathers its offset, bob and noise in
 * m_StatePosition and m_StateRotation, hands the sums to the state springs, then steps the springs
 * and the shakes. Each late update runs the springs' frame update and releases queued forces that
 * are due. Listeners push the springs directly, between those steps. Death halts both updates
 * until respawn resets the springs.
 */
#include "player/CameraPhysicsHandler.h"

#include <cmath>
#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"
#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/actors/Player.h"
#include "framework/springs/SpringReflection.h"
#include "player/CameraPhysicsPreset.h"
#include "player/ShakeManager.h"
#include "world/DamageInfo.h"

namespace Varkon {

void CameraPhysicsHandler::Reflect(engine::Fields<CameraPhysicsHandler>& f) {
    f.Field("m_SpringController", &CameraPhysicsHandler::m_SpringController)
        .Field("m_CameraPhysicsPreset", &CameraPhysicsHandler::m_CameraPhysicsPreset)
        .State("AimHeadbobMod", &CameraPhysicsHandler::m_AimHeadbobMod)
        .State("PhysicsEnabled", &CameraPhysicsHandler::m_PhysicsEnabled);
}

using engine::Mathf;
using engine::Vec3;

namespace {

constexpr float kStateLerpSpeed = 25.0f;
// A squared speed: 0.4 gives 0.16 and counts as standing, 0.5 gives 0.25 and counts as moving.
constexpr float kMovingSpeedSqr = 0.2f;
constexpr float kTwoPi = 2.0f * Mathf::PI;
constexpr int kReservedShakes = 16;
constexpr int kReservedQueuedForces = 32;

}  // namespace

// Room set aside up front, so ordinary play need not allocate; more entries than this still fit,
// as the vectors grow.
CameraPhysicsHandler::CameraPhysicsHandler() {
    m_Shakes.reserve(kReservedShakes);
    m_QueuedCamForces.reserve(kReservedQueuedForces);
}

// One list serves const and non-const callers, hence the cast. The overriding pair must stay in
// front: placed later, it would wipe out what the adding springs had put on the pose.
CameraPhysicsHandler::SpringList CameraPhysicsHandler::Springs() const {
    auto* self = const_cast<CameraPhysicsHandler*>(this);
    return {{&self->m_PositionSpring, &self->m_RotationSpring, &self->m_PositionSpring_Force,
             &self->m_RotationSpring_Force, &self->m_PositionSpring_Recoil, &self->m_RotationSpring_Recoil,
             &self->m_PositionShakeSpring, &self->m_RotationShakeSpring}};
}

// The springs are built before the listeners are added, because the listeners push them. Building
// replaces the spring objects, so the shake tuning is read from the preset here even if SetPreset
// ran earlier.
void CameraPhysicsHandler::OnCreate() {
    m_PhysicsEnabled = true;
    const engine::Ref<engine::Transform> own = GetTransform();
    using Type = Spring::Type;
    m_PositionSpring = Spring(Type::OverrideLocalPosition, own, Vec3::Zero(), kStateLerpSpeed);
    m_RotationSpring = Spring(Type::OverrideLocalRotation, own, Vec3::Zero(), kStateLerpSpeed);
    m_PositionSpring_Force = Spring(Type::AddToLocalPosition, own, Vec3::Zero(), kStateLerpSpeed);
    m_RotationSpring_Force = Spring(Type::AddToLocalRotation, own, Vec3::Zero(), kStateLerpSpeed);
    // The recoil pair takes its speed from the controller settings as they stand at this moment.
    m_PositionSpring_Recoil = Spring(Type::AddToLocalPosition, own, Vec3::Zero(), m_SpringController.SpringLerpSpeed);
    m_RotationSpring_Recoil = Spring(Type::AddToLocalRotation, own, Vec3::Zero(), m_SpringController.SpringLerpSpeed);
    m_PositionShakeSpring = Spring(Type::AddToLocalPosition, own, Vec3::Zero(), kStateLerpSpeed);
    m_RotationShakeSpring = Spring(Type::AddToLocalRotation, own, Vec3::Zero(), kStateLerpSpeed);

    // Starting values for the force and recoil pairs; AdjustRecoilSprings can replace the latter.
    // The state pair is left out because TrySetState tunes it when the first state is entered.
    const Vec3 stiffness{0.1f, 0.1f, 0.1f};
    const Vec3 damping{0.25f, 0.25f, 0.25f};
    m_PositionSpring_Force.Adjust(stiffness, damping);
    m_RotationSpring_Force.Adjust(stiffness, damping);
    m_PositionSpring_Recoil.Adjust(stiffness, damping);
    m_RotationSpring_Recoil.Adjust(stiffness, damping);
    if (const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.Get()) {
        m_PositionShakeSpring.Adjust(preset->CameraShakes.ShakeSpringSettings.Position);
        m_RotationShakeSpring.Adjust(preset->CameraShakes.ShakeSpringSettings.Rotation);
    }

    SubscribeToActor();
    ShakeManager::ShakeEvent.AddListener({this, &CameraPhysicsHandler::OnShakeEvent});
}

void CameraPhysicsHandler::OnDestroy() {
    // The event belongs to no instance and can outlive this object, so a listener left behind
    // would be called on a destroyed handler.
    ShakeManager::ShakeEvent.RemoveListener({this, &CameraPhysicsHandler::OnShakeEvent});
}

// The actor may not be above this object yet when it is created from code; the first fixed step
// tries again.
void CameraPhysicsHandler::SubscribeToActor() {
    // The flag is set only once a player is found, so every fixed step asks again until then.
    // Afterwards it keeps the listeners from being added twice, which would double each kick.
    if (m_Subscribed) return;
    Varkon::Player* player = Player();
    if (!player) return;
    m_Subscribed = true;
    player->FallImpact.AddListener({this, &CameraPhysicsHandler::OnFallImpact});
    player->Jump.AddStartListener({this, &CameraPhysicsHandler::On_Jump});
    player->MoveCycleEnded.AddListener({this, &CameraPhysicsHandler::On_StepTaken});
    player->ChangeHealth.AddListener({this, &CameraPhysicsHandler::OnPlayerHealthChanged});
    player->Death.AddListener({this, &CameraPhysicsHandler::OnDeath});
    player->Respawn.AddListener({this, &CameraPhysicsHandler::OnPlayerRespawn});
}

void CameraPhysicsHandler::SetPreset(CameraPhysicsPreset* preset) {
    m_CameraPhysicsPreset = preset;
    // The old state lies inside the old preset and must not be read again. The next fixed step
    // therefore enters a state of the new preset with its enter forces, and the old state's exit
    // forces are not queued.
    m_CurrentState = nullptr;
    if (preset) {
        m_PositionShakeSpring.Adjust(preset->CameraShakes.ShakeSpringSettings.Position);
        m_RotationShakeSpring.Adjust(preset->CameraShakes.ShakeSpringSettings.Rotation);
    }
}

void CameraPhysicsHandler::OnFixedUpdate() {
    // Comes before the enabled check, so that a handler that is switched off still gets its
    // Respawn listener, which switches it on again.
    SubscribeToActor();
    if (!m_PhysicsEnabled) return;
    const float dt = engine::Time::fixedDeltaTime();
    // Without a preset or a player only the state motion pauses; the springs and shakes below
    // still run, so pushed forces play out.
    if (m_CameraPhysicsPreset.Get() && Player()) {
        m_StatePosition = Vec3::Zero();
        m_StateRotation = Vec3::Zero();
        UpdateState();
        if (const CameraMotionState* state = m_CurrentState) {
            AddOffset(*state);
            AddMovementBob(*state, dt);
            AddAimBob(dt);
            AddSway(dt);
            AddNoise(*state);
        }
        // Scales only what was gathered in the two sums. Step and jump kicks go into the state
        // springs directly and keep their own strength.
        m_StatePosition *= m_SpringController.SpringForceMultiplier;
        m_StateRotation *= m_SpringController.SpringForceMultiplier;
        m_PositionSpring.AddForce(m_StatePosition);
        m_RotationSpring.AddForce(m_StateRotation);
    }
    const SpringList springs = Springs();
    for (int i = 0; i < SpringCount; ++i) springs[i]->FixedUpdate();
    // Shakes come after the springs have stepped, so a force they add now counts from the next
    // fixed step.
    UpdateShakes();
}

void CameraPhysicsHandler::OnLateUpdate() {
    if (!m_PhysicsEnabled) return;
    const SpringList springs = Springs();
    for (int i = 0; i < SpringCount; ++i) springs[i]->Update();
    // A force released here comes after the springs' update for this frame, so the next fixed step
    // is the first to use it.
    ApplyDueForces();
}

// Due forces leave the queue in queue order; the rest keep their places.
void CameraPhysicsHandler::ApplyDueForces() {
    // With now at 1.2 and entries due at 1.0, 1.5 and 0.9, the first and third are pushed in that
    // order, the second moves to the front and the two places behind it are erased.
    const float now = engine::Time::time();
    size_t kept = 0;
    for (size_t i = 0; i < m_QueuedCamForces.size(); ++i) {
        Equipment::QueuedCameraForce& queued = m_QueuedCamForces[i];
        if (queued.PlayTime() <= now) {
            if (const auto& entry = queued.DelayedForce()) AddRotationForce(entry->Force.Force, entry->Force.Distribution);
        } else {
            if (kept != i) m_QueuedCamForces[kept] = std::move(queued);
            ++kept;
        }
    }
    m_QueuedCamForces.erase(m_QueuedCamForces.begin() + static_cast<std::ptrdiff_t>(kept), m_QueuedCamForces.end());
}

// Expects a player and a preset, which OnFixedUpdate has checked. The first match wins: a preview
// beats everything, and running beats crouching. Running and walking also need real movement, so a
// runner held still by a wall falls through to crouch, prone or idle.
void CameraPhysicsHandler::UpdateState() {
    Varkon::Player& player = *Player();
    const CameraPhysicsPreset& preset = *m_CameraPhysicsPreset.Get();
    const bool moving = player.Velocity.Get().SqrMagnitude() > kMovingSpeedSqr;
    const CameraMotionState* choice = &preset.IdleState;
    if (m_StateToVisualize)
        choice = m_StateToVisualize;
    else if (player.Run.Active() && moving)
        choice = &preset.RunState;
    else if (player.Crouch.Active())
        choice = &preset.CrouchState;
    else if (player.Prone.Active())
        choice = &preset.ProneState;
    else if (player.Walk.Active() && moving)
        choice = &preset.WalkState;
    TrySetState(choice);
}

void CameraPhysicsHandler::TrySetState(const CameraMotionState* state) {
    // Compares addresses, so the switch below runs once per change and not on every step, which
    // would queue the enter forces again and again.
    if (state == m_CurrentState) return;
    // Must come before m_CurrentState is overwritten. Exit forces enter the queue ahead of enter
    // forces, so when both are due in the same frame they are applied in that order.
    if (m_CurrentState) PlayDelayedCameraForces(&m_CurrentState->ExitForces);
    m_PositionSpring.Adjust(state->SpringSettings.Position);
    m_RotationSpring.Adjust(state->SpringSettings.Rotation);
    PlayDelayedCameraForces(&state->EnterForces);
    m_CurrentState = state;
}

void CameraPhysicsHandler::AddOffset(const CameraMotionState& state) {
    if (!state.Offset.Enabled || Player()->Reload.Active()) return;
    // Authored numbers are scaled down here: 50 adds 0.005 to the position sum and 1.0 to the
    // rotation sum on each step.
    m_StatePosition += state.Offset.PositionOffset * 0.0001f;
    m_StateRotation += state.Offset.RotationOffset * 0.02f;
}

// Two steps make one period: the phase runs over the move cycle and half a turn more on the
// second foot.
void CameraPhysicsHandler::AddMovementBob(const CameraMotionState& state, float deltaTime) {
    if (!state.Bob.Enabled) return;
    // A preview has no feet to follow, so it runs its own clock. At speed 4 and a 0.02 s step the
    // phase grows by 0.16, about 39 steps for a period, with a step kick at half and at full turn.
    // m_FirstStepTriggered keeps the half-turn kick to one per period.
    if (m_StateToVisualize) {
        m_CurrentMovingBobParam += m_VisualizationSpeed * deltaTime * 2.0f;
        if (m_CurrentMovingBobParam >= Mathf::PI && !m_FirstStepTriggered) {
            m_FirstStepTriggered = true;
            ApplyStepForce();
        }
        if (m_CurrentMovingBobParam >= kTwoPi) {
            // Subtracting instead of setting 0 keeps the overshoot, so the rhythm does not drift.
            m_CurrentMovingBobParam -= kTwoPi;
            m_FirstStepTriggered = false;
            ApplyStepForce();
        }
    } else {
        // Halfway through a cycle the phase is half of PI on one foot and one and a half PI on the
        // other. On_StepTaken flips the foot as a cycle ends, so the phase runs on from PI when
        // the cycle restarts at 0.
        m_CurrentMovingBobParam = Player()->MoveCycle.Get() * Mathf::PI + (m_LastFootDown == 1 ? Mathf::PI : 0.0f);
    }
    ApplyBob(m_CurrentMovingBobParam, state.Bob, 1.0f);
}

void CameraPhysicsHandler::AddAimBob(float deltaTime) {
    if (!Player()->Aim.Active()) return;
    const auto& bob = m_CameraPhysicsPreset.Get()->AimState.Bob;
    // The aim bob has its own clock, independent of the feet. It stands still while the player is
    // not aiming and resumes from there. m_AimHeadbobMod starts at 0, which mutes it until a value
    // is set.
    m_CurrentStaticBobParam += bob.BobSpeed * deltaTime;
    if (m_CurrentStaticBobParam >= kTwoPi) m_CurrentStaticBobParam -= kTwoPi;
    ApplyBob(m_CurrentStaticBobParam, bob, m_AimHeadbobMod);
}

void CameraPhysicsHandler::ApplyBob(float phase, const Equipment::EquipmentMotionState::BobModule& bob,
                                    float multiplier) {
    const float po = m_SpringController.PositionBobOffset;
    const float ro = m_SpringController.RotationBobOffset;
    const Vec3 a = bob.PositionAmplitude * 0.0001f;
    const Vec3 r = bob.RotationAmplitude * 0.001f;
    // Position y and rotation x use twice the phase, so they swing once per foot while the others
    // swing once per pair of steps. With offsets of 0, phases 0 and PI put x on opposite sides but
    // y at the same height.
    m_StatePosition.x -= a.x * std::cos(phase + po) * multiplier;
    m_StatePosition.y += a.y * std::cos(phase * 2.0f + po) * multiplier;
    m_StatePosition.z += a.z * std::cos(phase + po) * multiplier;
    m_StateRotation.x += r.x * std::cos(phase * 2.0f + ro) * multiplier;
    m_StateRotation.y += r.y * std::cos(phase + ro) * multiplier;
    m_StateRotation.z += r.z * std::cos(phase + ro) * multiplier;
}

// Sway goes straight into the state springs, so the force multiplier does not scale it.
void CameraPhysicsHandler::AddSway(float deltaTime) {
    Varkon::Player& player = *Player();
    const auto& sway = m_CameraPhysicsPreset.Get()->Sway;
    const float m = (player.Aim.Active() ? sway.AimMultiplier : 1.0f) * deltaTime;

    // The limit applies after the multiplier: a scaled input of (6, 8) with a limit of 5 becomes
    // (3, 4), shorter but in the same direction.
    const engine::Vec2 look =
        engine::Vec2::ClampMagnitude(player.LookInput.Get() * sway.LookInputMultiplier, sway.MaxLookInput);
    const Vec3 velocity = player.Velocity.Get();
    // Below a total speed of 1.5 the vertical part is dropped, so small ups and downs cause no
    // fall sway.
    const float vy = velocity.Magnitude() < 1.5f ? 0.0f : velocity.y;
    const Vec3 strafe = GetTransform()->InverseTransformDirection(Vec3{velocity.x / 60.0f, vy / 60.0f, 0.0f});
    const float sx = strafe.x;
    const float sz = strafe.z;

    const Vec3& lps = sway.LookPositionSway;
    m_PositionSpring.AddForce(Vec3{look.x * lps.x, -look.y * lps.y, -look.y * lps.z} * (0.125f * m));
    const Vec3& lrs = sway.LookRotationSway;
    m_RotationSpring.AddForce(Vec3{look.y * lrs.x, -look.x * lrs.y, -look.x * lrs.z} * (1.25f * m));

    const Vec3& fs = sway.FallSway;
    float fx = vy * fs.x * 0.2f * m;
    float fy = vy * fs.y * 0.2f * m;
    if (player.IsGrounded.Get()) {
        // m carries the step time a second time here: with a 0.02 s step and no aiming the factor
        // is 15 * 0.02 = 0.3, so fall sway is weaker on the ground than in the air.
        fx *= 15.0f * m;
        fy *= 15.0f * m;
    }
    m_RotationSpring.AddForce(Vec3{fx, fy, std::fmax(fs.z, 0.0f)});

    const Vec3& sps = sway.StrafePositionSway;
    // The absolute value makes y push downwards whichever way the player strafes; rotation x below
    // is one-sided in the same way.
    m_PositionSpring.AddForce(
        Vec3{sx * sps.x * 0.08f * m, -std::fabs(sx * sps.y * 0.08f) * m, -sz * sps.z * 0.08f * m});
    const Vec3& srs = sway.StrafeRotationSway;
    m_RotationSpring.AddForce(Vec3{-std::fabs(sx * srs.x * 8.0f) * m, -sx * srs.y * 8.0f * m, sx * srs.z * 8.0f * m});
}

// The jitter range and speed come from the current state; the amplitudes from the aim overlay
// while aiming.
void CameraPhysicsHandler::AddNoise(const CameraMotionState& state) {
    if (!state.Noise.Enabled) return;
    const auto& noise = Player()->Aim.Active() ? m_CameraPhysicsPreset.Get()->AimState.Noise : state.Noise;
    // Drawn anew on each step, so a wide range makes the noise jump about, while a range of 0
    // leaves a smooth curve over time.
    const float j = engine::Random::Range(0.0f, state.Noise.MaxJitter);
    const float t = engine::Time::time() * state.Noise.NoiseSpeed;
    // Three neighbouring rows keep the axes from moving alike, and taking off 0.5 centres them on
    // zero. A sample of 0.8 with an amplitude of 10 adds 0.003 to position or 0.3 to rotation.
    const Vec3 p{engine::Noise::Perlin(j, t) - 0.5f, engine::Noise::Perlin(j + 1.0f, t) - 0.5f,
                 engine::Noise::Perlin(j + 2.0f, t) - 0.5f};
    m_StatePosition += Vec3::Scale(p, noise.PosNoiseAmplitude) / 1000.0f;
    m_StateRotation += Vec3::Scale(p, noise.RotNoiseAmplitude) / 10.0f;
}

void CameraPhysicsHandler::ApplyStepForce() {
    const CameraMotionState* state = m_CurrentState;
    Varkon::Player* player = Player();
    // No state exists until the first fixed step with a preset and a player, and aiming mutes the
    // kick to keep the view steady.
    if (!state || !state->StepForce.Enabled || (player && player->Aim.Active())) return;
    const SpringForce& pos = state->StepForce.PositionForce;
    const SpringForce& rot = state->StepForce.RotationForce;
    m_PositionSpring.AddForce(pos.Force * 0.0001f, pos.Distribution);
    m_RotationSpring.AddForce(rot.Force * 0.01f, rot.Distribution);
}

void CameraPhysicsHandler::On_StepTaken() {
    Varkon::Player* player = Player();
    if (player && player->Velocity.Get().SqrMagnitude() > kMovingSpeedSqr && m_CameraPhysicsPreset.Get())
        ApplyStepForce();
    // Flips even when no kick was given, because AddMovementBob relies on the foot keeping pace
    // with the move cycle.
    m_LastFootDown = m_LastFootDown == 0 ? 1 : 0;
}

void CameraPhysicsHandler::On_Jump() {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.Get();
    if (!preset || !preset->Jump.Enabled) return;
    const SpringForce& pos = preset->Jump.PositionForce;
    const SpringForce& rot = preset->Jump.RotationForce;
    // Jump forces are scaled down less than step forces: the same authored number is 100 times
    // stronger in position and 10 times in rotation, before it is distributed.
    m_PositionSpring.AddDistributedForce(pos.Force / 100.0f, pos.Distribution);
    m_RotationSpring.AddDistributedForce(rot.Force / 10.0f, rot.Distribution);
}

// A landing range whose upper bound is 0 (or less) has no full-effect speed: no force.
void CameraPhysicsHandler::OnFallImpact(const float& impactVelocity) {
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.Get();
    if (!preset) return;
    const auto& fall = preset->FallImpact;
    const float s = std::fabs(impactVelocity);
    // With a range of (2, 10), an impact of 2 does nothing, 5 gives half the force and 12 the full
    // force. Strength is measured from 0, not from the lower bound, so an impact just above 2
    // starts at about a fifth.
    if (!(s > fall.FallImpactRange.x) || !(fall.FallImpactRange.y > 0.0f)) return;
    const float k = Mathf::Clamp01(s / fall.FallImpactRange.y);
    // The position force is authored in world directions and turned into the camera's own; the
    // rotation force is used as it stands.
    AddPositionForce(GetTransform()->InverseTransformDirection(fall.PosForce.Force) * k, fall.PosForce.Distribution);
    AddRotationForce(fall.RotForce.Force * k, fall.RotForce.Distribution);
}

void CameraPhysicsHandler::OnPlayerHealthChanged(const DamageInfo& damage) {
    // Healing and losses of up to 8 leave the view still.
    if (!(damage.Delta < -8.0f)) return;
    const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.Get();
    const SimpleSpringForce hit = preset ? preset->GetHitForce : SimpleSpringForce{};
    // A hit without a direction gets a random one, since a zero vector cannot be normalized into a
    // push.
    const Vec3 direction =
        damage.HitDirection.IsZero() ? engine::Random::OnUnitSphere() : damage.HitDirection.Normalized();
    // Grows with the loss and has no upper limit: 40 health gives a length of 0.5, 160 gives 2.
    // The rotation kick below has a random axis and does not depend on the damage.
    const Vec3 push = GetTransform()->InverseTransformVector(direction * std::fabs(damage.Delta / 80.0f));
    m_PositionSpring_Force.AddForce(push * hit.PosForce);
    m_RotationSpring_Force.AddForce(engine::Random::OnUnitSphere() * hit.RotForce);
}

void CameraPhysicsHandler::OnDeath() { m_PhysicsEnabled = false; }

void CameraPhysicsHandler::OnPlayerRespawn() {
    m_PhysicsEnabled = true;
    const SpringList springs = Springs();
    // Listeners can still push the springs while the updates are off, so without this reset the
    // camera would start the new life with those leftovers.
    for (int i = 0; i < SpringCount; ++i) springs[i]->Reset();
}

// The fall-off is on squared distance: half the radius away still shakes at three quarters.
void CameraPhysicsHandler::OnShakeEvent(const ShakeEventData& shake) {
    if (shake.ShakeType != ShakeType::Explosion) return;
    const float d2 = Vec3::SqrDistance(GetTransform()->GetPosition(), shake.Position);
    const float r2 = shake.Radius * shake.Radius;
    // Also turns away a radius of 0, so the division below never has 0 underneath.
    if (!(r2 - d2 > 0.0f)) return;
    AddExplosionShake((1.0f - std::fmin(d2 / r2, 1.0f)) * shake.Scale);
}

void CameraPhysicsHandler::AddPositionForce(Vec3 positionForce, int distribution) {
    m_PositionSpring_Force.AddForce(positionForce, distribution);
}

void CameraPhysicsHandler::AddRotationForce(Vec3 rotationForce, int distribution) {
    m_RotationSpring_Force.AddForce(rotationForce, distribution);
}

void CameraPhysicsHandler::PlayDelayedCameraForces(const std::vector<Equipment::DelayedCameraForce>* forces) {
    if (!forces) return;
    for (const Equipment::DelayedCameraForce& force : *forces) PlayDelayedCameraForce(force);
}

void CameraPhysicsHandler::PlayDelayedCameraForce(const Equipment::DelayedCameraForce& force) {
    PlayDelayedCameraForce(std::make_shared<const Equipment::DelayedCameraForce>(force));
}

void CameraPhysicsHandler::PlayDelayedCameraForce(std::shared_ptr<const Equipment::DelayedCameraForce> force) {
    if (!force) return;
    // Read before the next line moves the pointer away. A delay of 0 is due at the next late
    // update.
    const float due = engine::Time::time() + force->Delay;
    m_QueuedCamForces.emplace_back(std::move(force), due);
}

// A shake of no length (or a non-finite one) is no shake.
void CameraPhysicsHandler::DoShake(const CameraShakeSettings& shake, float scale) {
    if (!(shake.Duration > 0.0f) || !std::isfinite(shake.Duration)) return;
    m_Shakes.emplace_back(shake, m_PositionShakeSpring, m_RotationShakeSpring, scale);
}

void CameraPhysicsHandler::AddExplosionShake(float scale) {
    if (const CameraPhysicsPreset* preset = m_CameraPhysicsPreset.Get()) DoShake(preset->CameraShakes.ExplosionShake, scale);
}

void CameraPhysicsHandler::UpdateShakes() {
    size_t kept = 0;
    for (size_t i = 0; i < m_Shakes.size(); ++i) {
        // Checked before the update, so a shake that ends during this step is removed in the next
        // one. Survivors close the gaps in their old order.
        if (m_Shakes[i].IsDone()) continue;
        m_Shakes[i].Update();
        if (kept != i) m_Shakes[kept] = std::move(m_Shakes[i]);
        ++kept;
    }
    m_Shakes.erase(m_Shakes.begin() + static_cast<std::ptrdiff_t>(kept), m_Shakes.end());
}

void CameraPhysicsHandler::AdjustRecoilSprings(const SpringSettings& springSettings) {
    m_PositionSpring_Recoil.Adjust(springSettings.Position);
    m_RotationSpring_Recoil.Adjust(springSettings.Rotation);
}

void CameraPhysicsHandler::SetStateToVisualize(const CameraMotionState* state, float speed) {
    // Only the address is kept, so the state must live as long as the preview. The next fixed step
    // switches to it like any other state, with exit and enter forces.
    m_StateToVisualize = state;
    m_VisualizationSpeed = speed;
    m_CurrentMovingBobParam = 0.0f;
}

}  // namespace Varkon

