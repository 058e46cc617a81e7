/*
 * Turns frame time into an eased value by keeping a normalised time and a speed, the reciprocal of
 * the duration. Update moves the time and then evaluates the curve, so a new function or duration
 * shows only at the next Update.
 */
#include "framework/utilities/Easer.h"

#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"

namespace Varkon {

Easer::Easer(Easings::Function function, float duration)
    : m_Duration(duration), m_Function(function), m_Speed(SpeedFor(duration)) {}

// Keeps m_Time, so an ease that is half done stays half done and covers the rest at the new speed.
void Easer::SetDuration(float duration) {
    m_Duration = duration;
    m_Speed = SpeedFor(duration);
}

void Easer::Reset() {
    m_InterpolatedValue = 0.0f;
    m_Time = 0.0f;
}

void Easer::Update(float deltaTime) {
    const float next = m_Time + m_Speed * deltaTime;
    // Infinite speed times a paused frame's 0 is NaN: a zero-length ease counts as finished.
    m_Time = std::isnan(next) ? 1.0f : engine::Mathf::Clamp(next, 0.0f, 1.0f);
    m_InterpolatedValue = Easings::Interpolate(m_Time, m_Function);
}

float Easer::SpeedFor(float duration) {
    return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
}

}  // namespace Varkon
