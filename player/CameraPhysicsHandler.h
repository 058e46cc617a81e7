#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/actors/PlayerComponent.h"
#include "framework/springs/Spring.h"
#include "framework/springs/SpringControlInfo.h"
#include "framework/springs/SpringSettings.h"
#include "player/CameraShake.h"
#include "player/CameraMotionStates.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

class CameraPhysicsPreset;
struct DamageInfo;
struct ShakeEventData;

// Gives the first-person camera its life. Eight springs drive this object's local position and
// rotation: two follow the current motion state (offset, bob, sway, noise), two take pushed and
// queued forces, landings and hits, two the weapon recoil, two the shakes. The state springs
// override the pose and are applied first; the others add to it.
class CameraPhysicsHandler : public PlayerComponent {
public:
    static void Reflect(engine::Fields<CameraPhysicsHandler>& f);

    CameraPhysicsHandler();

    float AimHeadbobMod() const { return m_AimHeadbobMod; }
    void SetAimHeadbobMod(float mod) { m_AimHeadbobMod = mod; }
    // Off between death and respawn: the camera keeps its last pose.
    bool PhysicsEnabled() const { return m_PhysicsEnabled; }

    // Kicks the force springs, spread over `distribution` fixed steps when above 1.
    void AddPositionForce(engine::Vec3 positionForce, int distribution);
    void AddRotationForce(engine::Vec3 rotationForce, int distribution);
    // Queues each force of the list, due at game time + its delay; always on the rotation force
    // spring. nullptr does nothing.
    void PlayDelayedCameraForces(const std::vector<Equipment::DelayedCameraForce>* forces);
    void PlayDelayedCameraForces(const std::vector<Equipment::DelayedCameraForce>& forces) {
        PlayDelayedCameraForces(&forces);
    }
    // The entry is copied, so it may die before it is due (an item dropped right after it queued
    // its unequip kick); a shared entry is queued as it is.
    void PlayDelayedCameraForce(const Equipment::DelayedCameraForce& force);
    void PlayDelayedCameraForce(std::shared_ptr<const Equipment::DelayedCameraForce> force);
    void ClearQueuedCamForces() { m_QueuedCamForces.clear(); }
    size_t QueuedCamForceCount() const { return m_QueuedCamForces.size(); }

    void DoShake(const CameraShakeSettings& shake, float scale);
    void AddExplosionShake(float scale);
    const std::vector<CameraShake>& Shakes() const { return m_Shakes; }

    void AdjustRecoilSprings(const SpringSettings& springSettings);
    // Forces `state` with its bob running by itself at `speed` (previewing a state); nullptr ends
    // the preview.
    void SetStateToVisualize(const CameraMotionState* state, float speed);

    const CameraMotionState* CurrentState() const { return m_CurrentState; }
    void SetPreset(CameraPhysicsPreset* preset);
    SpringControlInfo& SpringController() { return m_SpringController; }

    // The springs in update order: state position and rotation, force, recoil, shake.
    static constexpr int SpringCount = 8;
    const Spring& GetSpring(int index) const { return *Springs()[index]; }
    Spring& PositionForceSpring() { return m_PositionSpring_Force; }
    Spring& RotationForceSpring() { return m_RotationSpring_Force; }
    Spring& PositionShakeSpring() { return m_PositionShakeSpring; }
    Spring& RotationShakeSpring() { return m_RotationShakeSpring; }
    Spring& PositionStateSpring() { return m_PositionSpring; }
    Spring& RotationStateSpring() { return m_RotationSpring; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

private:
    struct SpringList {
        Spring* items[SpringCount];
        Spring* operator[](int i) const { return items[i]; }
    };
    SpringList Springs() const;

    void SubscribeToActor();
    void UpdateState();
    void TrySetState(const CameraMotionState* state);
    void AddOffset(const CameraMotionState& state);
    void AddMovementBob(const CameraMotionState& state, float deltaTime);
    void AddAimBob(float deltaTime);
    void ApplyBob(float phase, const Equipment::EquipmentMotionState::BobModule& bob, float multiplier);
    void AddSway(float deltaTime);
    void AddNoise(const CameraMotionState& state);
    void ApplyStepForce();
    void UpdateShakes();
    void ApplyDueForces();

    void OnFallImpact(const float& impactVelocity);
    void On_Jump();
    void On_StepTaken();
    void OnPlayerHealthChanged(const DamageInfo& damage);
    void OnDeath();
    void OnPlayerRespawn();
    void OnShakeEvent(const ShakeEventData& shake);

    float m_AimHeadbobMod = 0.0f;
    bool m_PhysicsEnabled = true;
    SpringControlInfo m_SpringController;
    engine::Ref<CameraPhysicsPreset> m_CameraPhysicsPreset;
    Spring m_PositionSpring;
    Spring m_RotationSpring;
    Spring m_PositionSpring_Force;
    Spring m_RotationSpring_Force;
    Spring m_PositionSpring_Recoil;
    Spring m_RotationSpring_Recoil;
    Spring m_PositionShakeSpring;
    Spring m_RotationShakeSpring;
    const CameraMotionState* m_CurrentState = nullptr;
    engine::Vec3 m_StatePosition;
    engine::Vec3 m_StateRotation;
    int m_LastFootDown = 0;
    float m_CurrentMovingBobParam = 0.0f;
    float m_CurrentStaticBobParam = 0.0f;
    std::vector<CameraShake> m_Shakes;
    const CameraMotionState* m_StateToVisualize = nullptr;
    float m_VisualizationSpeed = 4.0f;
    bool m_FirstStepTriggered = false;
    std::vector<Equipment::QueuedCameraForce> m_QueuedCamForces;
    bool m_Subscribed = false;
};

}  // namespace Varkon
