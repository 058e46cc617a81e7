#pragma once

#include <limits>

#include "framework/utilities/Easings.h"

namespace Varkon {

// Runs one easing curve over a duration: the owner feeds it frame time and reads the eased value.
// A duration of 0 or less finishes at the first update, so a zero-length change never divides
// 0 by 0.
class Easer {
public:
    Easer() = default;
    Easer(Easings::Function function, float duration);

    // The curve at the current time; it leaves 0 ... 1 for overshooting curves.
    float InterpolatedValue() const { return m_InterpolatedValue; }

    float Duration() const { return m_Duration; }
    void SetDuration(float duration);
    Easings::Function Function() const { return m_Function; }
    void SetFunction(Easings::Function function) { m_Function = function; }

    // Back to the start: value and time 0.
    void Reset();
    // Advances the normalised time by deltaTime / duration, clamped to 0 ... 1.
    void Update(float deltaTime);

private:
    static float SpeedFor(float duration);

    float m_InterpolatedValue = 0.0f;
    float m_Time = 0.0f;
    float m_Duration = 0.0f;
    Easings::Function m_Function = Easings::Function::Linear;
    // The speed of the default duration 0, as SpeedFor gives it.
    float m_Speed = std::numeric_limits<float>::infinity();
};

}  // namespace Varkon
