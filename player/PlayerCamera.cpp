/*
 * Turns look input into rotation once per frame, in the late update. The sensitivity first eases
 * towards its ground or air value, then MoveView scales the input, raw or smoothed, adds it to
 * m_LookAngles and has ApplyRotation write yaw to the body and pitch to the view root.
 * m_LookAngles is the master copy: the transforms are read only at start and overwritten from it
 * afterwards, so a rotation set on them from elsewhere lasts only until the next MoveView.
 */
#include "player/PlayerCamera.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/actors/Player.h"
#include "player/CameraPhysicsHandler.h"

namespace Varkon {

void PlayerCamera::Reflect(engine::Fields<PlayerCamera>& f) {
    f.Field("m_LookRoot", &PlayerCamera::m_LookRoot)
        .Field("m_PlayerRoot", &PlayerCamera::m_PlayerRoot)
        .Field("m_WorldCamera", &PlayerCamera::m_WorldCamera)
        .Field("m_CameraPhysicsHandler", &PlayerCamera::m_CameraPhysicsHandler)
        .Field("m_Invert", &PlayerCamera::m_Invert)
        .Field("m_Sensitivity", &PlayerCamera::m_Sensitivity)
        .Field("m_AirborneSensitivity", &PlayerCamera::m_AirborneSensitivity)
        .Field("m_Raw", &PlayerCamera::m_Raw)
        .Field("m_SmoothSteps", &PlayerCamera::m_SmoothSteps)
        .Field("m_SmoothWeight", &PlayerCamera::m_SmoothWeight)
        .Field("m_DefaultLookLimits", &PlayerCamera::m_DefaultLookLimits)
        .Field("m_EquipmentWorldScale", &PlayerCamera::m_EquipmentWorldScale)
        .State("m_LookAngles", &PlayerCamera::m_LookAngles)
        .State("m_CurrentSensitivity", &PlayerCamera::m_CurrentSensitivity)
        .State("m_CurrentMouseLook", &PlayerCamera::m_CurrentMouseLook)
        .State("m_SensitivityMod", &PlayerCamera::m_SensitivityMod);
}

using engine::Mathf;
using engine::Vec2;

engine::Camera* PlayerCamera::WorldCamera() const { return m_WorldCamera.Get(); }

CameraPhysicsHandler* PlayerCamera::Physics() const { return m_CameraPhysicsHandler.Get(); }

// Call it before OnStart, which disables the component when there is no look root and takes the
// starting yaw from the player root.
void PlayerCamera::SetRig(engine::Ref<engine::Transform> lookRoot, engine::Ref<engine::Transform> playerRoot,
                          engine::Ref<engine::Camera> worldCamera, engine::Ref<CameraPhysicsHandler> physics) {
    m_LookRoot = lookRoot;
    m_PlayerRoot = playerRoot;
    m_WorldCamera = worldCamera;
    m_CameraPhysicsHandler = physics;
}

// The view rig, with the equipment under it, is modelled at its own scale.
void PlayerCamera::OnCreate() {
    GetTransform()->SetLocalScale(engine::Vec3::One() * m_EquipmentWorldScale);
}

void PlayerCamera::OnStart() {
    if (!m_LookRoot.Get()) {
        engine::Log::Error(this, "Assign the view root in the inspector!");
        SetEnabled(false);
        return;
    }
    // Euler angles read back in [0, 360): a slightly upward start pitch would read as ~359 and
    // clamp to the lower limit, so it is brought to (-180, 180] first.
    const float pitch = Mathf::NormalizeAngle180(GetTransform()->GetLocalEulerAngles().x);
    const engine::Transform* body = m_PlayerRoot.Get();
    // The starting angles come from the placed transforms, so the first look input continues from
    // that pose instead of snapping to zero.
    const float yaw = body ? body->GetLocalEulerAngles().y : 0.0f;
    m_LookAngles = {ClampAngle(pitch, m_DefaultLookLimits.x, m_DefaultLookLimits.y), yaw};
}

void PlayerCamera::OnLateUpdate() {
    Varkon::Player* player = Player();
    if (!player) return;
    const Vec2 prev = m_LookAngles;
    const float dt = engine::Time::deltaTime();

    const float target =
        (player->IsGrounded.Get() ? m_Sensitivity : m_AirborneSensitivity) * m_SensitivityMod;
    // Eases rather than jumps. Landing at 60 frames per second with the default values closes 8/60
    // of the gap in the first frame, from 1.5 to about 1.97. The value starts at 0, so it also
    // ramps up after creation, and it keeps following the target during a pause.
    m_CurrentSensitivity = Mathf::Lerp(m_CurrentSensitivity, target, dt * 8.0f);

    if (!player->Pause.Active()) {
        const Vec2 look = player->LookInput.Get();
        MoveView(look.y, look.x, dt);
    }
    // Measured from the angles at the top of this call, so it is zero while paused.
    m_LastMovement = m_LookAngles - prev;
}

// Changes the angles only. The pitch limits and the transforms catch up in the next MoveView, so
// during a pause the added movement waits unseen.
void PlayerCamera::MoveCamera(float verticalMove, float horizontalMove) {
    m_LookAngles.x += verticalMove;
    m_LookAngles.y += horizontalMove;
}

// Wraps only once: 370 becomes 10 before clamping, while 725 becomes 365 and ends at max.
float PlayerCamera::ClampAngle(float angle, float min, float max) {
    if (angle > 360.0f)
        angle -= 360.0f;
    else if (angle < -360.0f)
        angle += 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void PlayerCamera::MoveView(float pitchInput, float yawInput, float deltaTime) {
    float pitch = 0.0f;
    float yaw = 0.0f;
    if (m_Raw) {
        pitch = pitchInput * m_CurrentSensitivity;
        yaw = yawInput * m_CurrentSensitivity;
    } else {
        CalculateSmoothLookInput(pitchInput, yawInput, deltaTime);
        pitch = m_CurrentMouseLook.x * m_CurrentSensitivity;
        yaw = m_CurrentMouseLook.y * m_CurrentSensitivity;
    }

    m_LookAngles.y += yaw;
    // Positive pitch looks down, so upward input is subtracted unless inverted. Raw input 2 at
    // sensitivity 5 moves the pitch from 0 to -10.
    const float p = m_Invert ? m_LookAngles.x + pitch : m_LookAngles.x - pitch;
    m_LookAngles.x = ClampAngle(p, m_DefaultLookLimits.x, m_DefaultLookLimits.y);
    ApplyRotation();
}

void PlayerCamera::ApplyRotation() {
    if (engine::Transform* body = m_PlayerRoot.Get())
        body->SetLocalRotation(engine::Quat::Euler(0.0f, m_LookAngles.y, 0.0f));
    engine::Transform* view = m_LookRoot.Get();
    if (!view) return;
    view->SetLocalRotation(engine::Quat::Euler(m_LookAngles.x, 0.0f, 0.0f));
    // Set after the rotation is written, so LookDirection holds this frame's forward vector.
    if (Varkon::Player* player = Player()) player->LookDirection.Set(view->Forward());
}

// A weighted average of the recent samples. The weights fall by m_SmoothWeight per sample at 60
// frames per second and faster at lower rates, so the smoothing spans about the same time.
void PlayerCamera::CalculateSmoothLookInput(float x, float y, float deltaTime) {
    // The falloff below divides by deltaTime.
    if (deltaTime == 0.0f) return;

    m_SmoothMove = {x, y};
    // The step count is brought into range before it is used for indexing. With at most 20 samples
    // kept, the append below fills at most slot 20, the last of the 21.
    m_SmoothSteps = Mathf::Clamp(m_SmoothSteps, 1, MaxSmoothSteps);
    m_SmoothWeight = Mathf::Clamp01(m_SmoothWeight);

    // Moves the newest samples to the front and drops the oldest. With 10 steps and 11 samples
    // stored, one goes and the append makes it 11 again; lowering the steps to 4 drops 7 at once.
    // Copying upwards from the lowest index is sound because each target lies before its source.
    if (m_SmoothCount > m_SmoothSteps) {
        const int drop = m_SmoothCount - m_SmoothSteps;
        for (int i = drop; i < m_SmoothCount; ++i) m_SmoothBuffer[i - drop] = m_SmoothBuffer[i];
        m_SmoothCount = m_SmoothSteps;
    }
    m_SmoothBuffer[m_SmoothCount++] = m_SmoothMove;

    // The oldest sample is left out: it is the one that drops out next.
    const float falloff = m_SmoothWeight / (deltaTime * 60.0f);
    Vec2 sum = Vec2::Zero();
    float weight = 1.0f;
    float weights = 0.0f;
    for (int i = m_SmoothCount - 1; i > 0; --i) {
        sum += m_SmoothBuffer[i] * weight;
        weights += weight;
        weight *= falloff;
    }
    // Three samples at falloff 0.4 give (newest + 0.4 * previous) / 1.4. The floor of 1 covers a
    // single stored sample, where the loop adds nothing and the result is zero rather than a
    // division by zero.
    m_CurrentMouseLook = sum / (weights > 1.0f ? weights : 1.0f);
}

}  // namespace Varkon
