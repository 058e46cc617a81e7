#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
class Camera;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Eases the world camera's field of view when aiming, running, crouching or lying prone starts
// or stops. Every stop returns to the idle view, whatever else is still going on.
class CameraFOVHandler : public PlayerComponent {
public:
    static void Reflect(engine::Fields<CameraFOVHandler>& f);

    class FOVCameraState {
    public:
        static void Reflect(engine::Fields<FOVCameraState>& f);

        // Degrees per second.
        float FOVSetSpeed = 30.0f;
        // A horizontal field of view in degrees.
        float TargetFOV = 90.0f;
    };

    // Starts a change towards `state` from wherever the camera is now, cancelling the running one.
    void ChangeFOVState(const FOVCameraState& state);
    const FOVCameraState* CurrentFOVState() const { return m_CurrentFOVState; }

    void OnEntityStart() override;

    // The player's choice of the idle view's vertical field of view in degrees (0: as designed).
    // Every state keeps its designed ratio to the idle view, so aiming still zooms by as much.
    // Applied at once, without easing.
    void SetVerticalFieldOfView(float degrees);
    float VerticalFieldOfView() const { return m_VerticalFOV; }

    float GlobalFOVMod() const { return m_GlobalFOVMod; }
    void SetGlobalFOVMod(float mod) { m_GlobalFOVMod = mod; }
    FOVCameraState& IdleState() { return m_IdleCameraFOV; }
    FOVCameraState& CrouchState() { return m_CrouchCameraFOV; }
    FOVCameraState& RunState() { return m_RunCameraFOV; }
    FOVCameraState& ProneState() { return m_ProneCameraFOV; }
    FOVCameraState& AimState() { return m_AimCameraFOV; }

private:
    engine::Coroutine C_ChangeFOV(float targetFOV, float speed);
    // The camera's vertical field of view for `state` at `aspect`.
    float TargetFor(const FOVCameraState& state, float aspect) const;
    void ToIdle() { ChangeFOVState(m_IdleCameraFOV); }
    void ToAim() { ChangeFOVState(m_AimCameraFOV); }
    void ToRun() { ChangeFOVState(m_RunCameraFOV); }
    void ToCrouch() { ChangeFOVState(m_CrouchCameraFOV); }
    void ToProne() { ChangeFOVState(m_ProneCameraFOV); }

    float m_GlobalFOVMod = 1.0f;
    FOVCameraState m_IdleCameraFOV;
    FOVCameraState m_CrouchCameraFOV;
    FOVCameraState m_RunCameraFOV;
    FOVCameraState m_ProneCameraFOV;
    FOVCameraState m_AimCameraFOV;
    engine::Ref<engine::Camera> m_PlayerCam;
    const FOVCameraState* m_CurrentFOVState = nullptr;
    engine::CoroutineHandle m_FOVChange;
    float m_VerticalFOV = 0.0f;
    bool m_ListenersInstalled = false;
};

}  // namespace Varkon
