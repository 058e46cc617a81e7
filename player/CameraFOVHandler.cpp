/*
 * Steers the world camera's vertical field of view as the player starts and stops aiming, running,
 * crouching or lying prone. OnEntityStart finds the camera and hooks the listeners; each of them
 * leads to ChangeFOVState, which asks TargetFor for one angle and either sets it or starts
 * C_ChangeFOV to step there frame by frame. m_FOVChange is the handle of that sequence, and it is
 * stopped before a new angle is set or eased to, so two changes never pull at the camera together.
 */
#include "player/CameraFOVHandler.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/actors/Player.h"
#include "player/PlayerCamera.h"

namespace Varkon {

void CameraFOVHandler::FOVCameraState::Reflect(engine::Fields<FOVCameraState>& f) {
    f.Field("FOVSetSpeed", &FOVCameraState::FOVSetSpeed)
        .Field("TargetFOV", &FOVCameraState::TargetFOV)
        .Positive("degrees")
        .Max(180);
}

void CameraFOVHandler::Reflect(engine::Fields<CameraFOVHandler>& f) {
    f.Field("m_GlobalFOVMod", &CameraFOVHandler::m_GlobalFOVMod)
        .Field("m_IdleCameraFOV", &CameraFOVHandler::m_IdleCameraFOV)
        .Field("m_CrouchCameraFOV", &CameraFOVHandler::m_CrouchCameraFOV)
        .Field("m_RunCameraFOV", &CameraFOVHandler::m_RunCameraFOV)
        .Field("m_ProneCameraFOV", &CameraFOVHandler::m_ProneCameraFOV)
        .Field("m_AimCameraFOV", &CameraFOVHandler::m_AimCameraFOV);
}

void CameraFOVHandler::OnEntityStart() {
    Varkon::Player* player = Player();
    if (!player) {
        engine::Log::Error(this, "The field of view handler is not part of a player.");
        return;
    }
    PlayerCamera* view = player->Camera().Get();
    m_PlayerCam = view ? view->WorldCamera() : nullptr;
    if (!m_PlayerCam.Get()) engine::Log::Error(this, "The player has no world camera to change the field of view of.");

    // Runs on each start, while the flag below lets the listeners be added only once.
    ChangeFOVState(m_IdleCameraFOV);
    if (m_ListenersInstalled) return;
    m_ListenersInstalled = true;
    player->Aim.AddStartListener({this, &CameraFOVHandler::ToAim});
    player->Aim.AddStopListener({this, &CameraFOVHandler::ToIdle});
    player->Run.AddStartListener({this, &CameraFOVHandler::ToRun});
    player->Run.AddStopListener({this, &CameraFOVHandler::ToIdle});
    player->Crouch.AddStartListener({this, &CameraFOVHandler::ToCrouch});
    player->Crouch.AddStopListener({this, &CameraFOVHandler::ToIdle});
    player->Prone.AddStartListener({this, &CameraFOVHandler::ToProne});
    player->Prone.AddStopListener({this, &CameraFOVHandler::ToIdle});
}

void CameraFOVHandler::ChangeFOVState(const FOVCameraState& state) {
    // Keeps the address, not a copy, so the state must outlive its use here. It is stored before
    // the camera check, so SetVerticalFieldOfView knows the state even if no camera was there yet.
    m_CurrentFOVState = &state;
    StopCoroutine(m_FOVChange);
    m_FOVChange = {};
    engine::Camera* camera = m_PlayerCam.Get();
    if (!camera) return;

    // Fixed for the whole ease: a new aspect or global modifier counts from the next change on.
    const float target = TargetFor(state, camera->GetAspect());
    // Sequences cannot run on an inactive object, and a speed of 0 or less would never arrive:
    // both land on the target at once.
    if (state.FOVSetSpeed <= 0.0f || !GetGameObject()->IsActiveInHierarchy()) {
        camera->SetFieldOfView(target);
        return;
    }
    m_FOVChange = StartCoroutine(C_ChangeFOV(target, state.FOVSetSpeed));
}

// With an idle view of 60 degrees vertical, an aim view of 40 and a player's choice of 75, aiming
// gives 40 * (75 / 60) = 50, and idle gives the 75 itself.
float CameraFOVHandler::TargetFor(const FOVCameraState& state, float aspect) const {
    const float designed = engine::Camera::HorizontalToVerticalFieldOfView(m_GlobalFOVMod * state.TargetFOV, aspect);
    if (!(m_VerticalFOV > 0.0f)) return designed;
    const float idle = engine::Camera::HorizontalToVerticalFieldOfView(m_GlobalFOVMod * m_IdleCameraFOV.TargetFOV, aspect);
    return idle > 0.0f ? designed * (m_VerticalFOV / idle) : designed;
}

void CameraFOVHandler::SetVerticalFieldOfView(float degrees) {
    // A negative, infinite or NaN choice becomes 0, which TargetFor takes as "as designed".
    m_VerticalFOV = std::isfinite(degrees) && degrees > 0.0f ? degrees : 0.0f;
    // Also before the actor started (settings applied first): the view then starts there
    // instead of easing over from the designed angle.
    engine::Camera* camera = m_PlayerCam.Get();
    if (!camera) {
        Varkon::Player* player = Player();
        const PlayerCamera* view = player ? player->Camera().Get() : nullptr;
        camera = view ? view->WorldCamera() : nullptr;
    }
    if (!camera) return;
    StopCoroutine(m_FOVChange);
    m_FOVChange = {};
    camera->SetFieldOfView(TargetFor(m_CurrentFOVState ? *m_CurrentFOVState : m_IdleCameraFOV, camera->GetAspect()));
}

// At 30 degrees per second a frame of 0.02 s moves the view by 0.6 degrees. The camera is fetched
// anew on each round, so the sequence ends quietly if it goes away between frames.
engine::Coroutine CameraFOVHandler::C_ChangeFOV(float targetFOV, float speed) {
    for (;;) {
        engine::Camera* camera = m_PlayerCam.Get();
        if (!camera || camera->GetFieldOfView() == targetFOV) co_return;
        const float next =
            engine::Mathf::MoveTowards(camera->GetFieldOfView(), targetFOV, engine::Time::deltaTime() * speed);
        camera->SetFieldOfView(next);
        // The camera keeps its field of view within its own range; a target outside it is as close
        // as it gets.
        if (camera->GetFieldOfView() != next) co_return;
        co_await engine::Wait::NextFrame{};
    }
}

}  // namespace Varkon
