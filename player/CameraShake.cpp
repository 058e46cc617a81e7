/*
 * Turns a shake's settings into forces on two springs that it borrows. The constructor fixes the
 * signs and the end time, Update adds one pair of forces per call, and IsDone reports when the end
 * time has passed. Phase and decay both come from the time remaining, so Update stores nothing
 * between calls.
 */
#include "player/CameraShake.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/springs/Spring.h"

namespace Varkon {

void CameraShakeSettings::Reflect(engine::Fields<CameraShakeSettings>& f) {
    f.Field("PositionAmplitude", &CameraShakeSettings::PositionAmplitude)
        .Field("RotationAmplitude", &CameraShakeSettings::RotationAmplitude)
        .Field("Decay", &CameraShakeSettings::Decay)
        .Field("Duration", &CameraShakeSettings::Duration).Min(0, "seconds")
        .Field("Speed", &CameraShakeSettings::Speed);
}

// The springs are held by pointer and must outlive the shake, while the settings are a copy, so a
// later change to the caller's Duration or amplitudes does not disturb a running shake.
CameraShake::CameraShake(const CameraShakeSettings& settings, Spring& positionSpring, Spring& rotationSpring,
                         float scale)
    : m_Settings(settings.GetMemberwiseClone()),
      m_PositionSpring(&positionSpring),
      m_RotationSpring(&rotationSpring),
      m_Speed(settings.Speed),
      m_Scale(scale),
      xSign(RandomSign()),
      ySign(RandomSign()),
      zSign(RandomSign()),
      m_EndTime(engine::Time::time() + settings.Duration) {}

float CameraShake::RandomSign() { return engine::Random::Range(0, 100) > 50 ? 1.0f : -1.0f; }

bool CameraShake::IsDone() const { return engine::Time::time() > m_EndTime; }

void CameraShake::Update() {
    const float remaining = m_EndTime - engine::Time::time();
    // The phase counts down to 0 at the end time. With Duration 2 and 0.5 seconds left, the decay
    // curve is read at 1 - 0.5 / 2 = 0.75.
    const float tau = remaining * m_Speed;
    // Shakes of no length are never started, so the division is safe.
    const float decay = m_Settings.Decay.Evaluate(1.0f - remaining / m_Settings.Duration);
    const float s = std::sin(tau);
    // The cosine puts y a quarter cycle out of step with x and z. At the end the sine is 0 but the
    // cosine is 1, so y fades only through the decay curve.
    const float c = std::cos(tau);
    const float k = m_Scale * decay;
    const engine::Vec3& p = m_Settings.PositionAmplitude;
    const engine::Vec3& r = m_Settings.RotationAmplitude;
    m_PositionSpring->AddForce(engine::Vec3{p.x * s * xSign, p.y * c * ySign, p.z * s * zSign} * k);
    m_RotationSpring->AddForce(engine::Vec3{r.x * s * xSign, r.y * c * ySign, r.z * s * zSign} * k);
}

}  // namespace Varkon
