#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Vec3.h"
#include "framework/utilities/CloneableObject.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

class Spring;

// How a camera shake moves: amplitudes per axis, a decay curve over the shake's life (1 at the
// start, 0 at the end by default), its length and how fast it oscillates.
class CameraShakeSettings : public CloneableObject<CameraShakeSettings> {
public:
    static void Reflect(engine::Fields<CameraShakeSettings>& f);

    engine::Vec3 PositionAmplitude;
    engine::Vec3 RotationAmplitude;
    engine::Curve Decay = engine::Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    float Duration = 2.0f;
    float Speed = 1.0f;
};

// One running shake: each fixed step it pushes the two shake springs along a decaying
// oscillation with random signs per axis, until its end time.
class CameraShake {
public:
    // Draws the three signs from the engine stream and ends `settings.Duration` from now.
    CameraShake(const CameraShakeSettings& settings, Spring& positionSpring, Spring& rotationSpring, float scale);

    bool IsDone() const;
    // Adds this step's forces to the springs.
    void Update();

    float EndTime() const { return m_EndTime; }
    float Scale() const { return m_Scale; }

private:
    static float RandomSign();

    CameraShakeSettings m_Settings;
    Spring* m_PositionSpring;
    Spring* m_RotationSpring;
    float m_Speed;
    float m_Scale;
    float xSign;
    float ySign;
    float zSign;
    float m_EndTime;
};

}  // namespace Varkon
