/*
 * Moves the player camera's field of view towards the setting of the current state. OnEntityStart
 * finds the camera, applies the idle state and hooks the player's activities; ChangeFOVState then
 * replaces any running change with a new one, which C_ChangeFOV carries out frame by frame.
 */
#include "player/CameraFOVHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/Player.h"
#include "player/PlayerCamera.h"

namespace Varkon {

void CameraFOVHandler::OnEntityStart() {
    Varkon::Player* player = Player();
    if (!player) {
        engine::Log::Error(this, "The field of view handler is not part of a player.");
        return;
    }
    PlayerCamera* view = player->Camera().Get();
    m_PlayerCam = view ? view->WorldCamera() : nullptr;
    if (!m_PlayerCam.Get()) engine::Log::Error(this, "The player has no world camera to change the field of view of.");

    ChangeFOVState(m_IdleCameraFOV);
    // A repeated start looks up the camera and applies idle again, but must not add the listeners
    // twice.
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
    // Keeps the address, not a copy, so the state must outlive its use here.
    m_CurrentFOVState = &state;
    // Two sequences running at once would pull the camera towards different targets.
    StopCoroutine(m_FOVChange);
    m_FOVChange = {};
    engine::Camera* camera = m_PlayerCam.Get();
    if (!camera) return;

    // The modifier scales the horizontal angle before conversion: 90 with a modifier of 0.5
    // converts 45. The aspect is read once, so a later change of it does not move the target.
    const float target =
        engine::Camera::HorizontalToVerticalFieldOfView(m_GlobalFOVMod * state.TargetFOV, camera->GetAspect());
    // Sequences cannot run on an inactive object, and a speed of 0 or less would never arrive:
    // both land on the target at once.
    if (state.FOVSetSpeed <= 0.0f || !GetGameObject()->IsActiveInHierarchy()) {
        camera->SetFieldOfView(target);
        return;
    }
    m_FOVChange = StartCoroutine(C_ChangeFOV(target, state.FOVSetSpeed));
}

engine::Coroutine CameraFOVHandler::C_ChangeFOV(float targetFOV, float speed) {
    for (;;) {
        engine::Camera* camera = m_PlayerCam.Get();
        // The camera is fetched anew each frame since it may go away between frames. The exact
        // comparison works because MoveTowards stops on the target instead of passing it.
        if (!camera || camera->GetFieldOfView() == targetFOV) co_return;
        // Speed is per second: at 30, a frame of 0.1 s moves by 3.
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
