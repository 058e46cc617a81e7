#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
class Camera;
class Transform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class CameraPhysicsHandler;

// The first-person look: turns the player's look input into yaw of the body and pitch of the
// view root, with optional frame-rate-aware smoothing, a lower sensitivity in the air and pitch
// limits. It also holds the references other parts use to reach the world camera and the camera
// forces. Positive pitch looks down.
class PlayerCamera : public PlayerComponent {
public:
    static void Reflect(engine::Fields<PlayerCamera>& f);

    // Samples the smoothing may hold: the newest m_SmoothSteps plus the one that drops out next.
    static constexpr int MaxSmoothSteps = 20;

    // Pitch (x) and yaw (y) in degrees.
    engine::Vec2 LookAngles() const { return m_LookAngles; }
    void SetLookAngles(engine::Vec2 angles) { m_LookAngles = angles; }
    // The change of LookAngles over the last frame.
    engine::Vec2 LastMovement() const { return m_LastMovement; }
    void SetLastMovement(engine::Vec2 movement) { m_LastMovement = movement; }

    engine::Camera* WorldCamera() const;
    CameraPhysicsHandler* Physics() const;

    // Adds to pitch and yaw directly, bypassing sensitivity and smoothing (recoil).
    void MoveCamera(float verticalMove, float horizontalMove);

    // Wraps one turn beyond +-360, then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    float SensitivityMod() const { return m_SensitivityMod; }
    void SetSensitivityMod(float mod) { m_SensitivityMod = mod; }
    float CurrentSensitivity() const { return m_CurrentSensitivity; }

    // Designer wiring, for rigs built in code.
    void SetRig(engine::Ref<engine::Transform> lookRoot, engine::Ref<engine::Transform> playerRoot,
                engine::Ref<engine::Camera> worldCamera, engine::Ref<CameraPhysicsHandler> physics);
    void SetRaw(bool raw) { m_Raw = raw; }
    void SetInvert(bool invert) { m_Invert = invert; }
    bool Invert() const { return m_Invert; }
    void SetSmoothing(int steps, float weight) {
        m_SmoothSteps = steps;
        m_SmoothWeight = weight;
    }
    engine::Vec2 CurrentMouseLook() const { return m_CurrentMouseLook; }
    engine::Vec2 DefaultLookLimits() const { return m_DefaultLookLimits; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void MoveView(float pitchInput, float yawInput, float deltaTime);
    void ApplyRotation();
    void CalculateSmoothLookInput(float x, float y, float deltaTime);

    engine::Vec2 m_LastMovement = engine::Vec2::Zero();
    engine::Ref<engine::Transform> m_LookRoot;
    engine::Ref<engine::Transform> m_PlayerRoot;
    engine::Ref<engine::Camera> m_WorldCamera;
    engine::Ref<CameraPhysicsHandler> m_CameraPhysicsHandler;
    bool m_Invert = false;
    float m_Sensitivity = 5.0f;
    float m_AirborneSensitivity = 1.5f;
    bool m_Raw = false;
    int m_SmoothSteps = 10;
    float m_SmoothWeight = 0.4f;
    engine::Vec2 m_DefaultLookLimits{-60.0f, 90.0f};
    float m_EquipmentWorldScale = 0.5f;
    engine::Vec2 m_LookAngles = engine::Vec2::Zero();
    float m_CurrentSensitivity = 0.0f;
    engine::Vec2 m_CurrentMouseLook = engine::Vec2::Zero();
    engine::Vec2 m_SmoothMove = engine::Vec2::Zero();
    // Oldest first; a fixed array so that looking around never allocates.
    std::array<engine::Vec2, MaxSmoothSteps + 1> m_SmoothBuffer{};
    int m_SmoothCount = 0;
    float m_SensitivityMod = 1.0f;
};

}  // namespace Varkon
