#pragma once

#include "engine/core/Time.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Designer tuning of the health stat: the value it starts at and how it regenerates after damage.
struct GenericStatData {
    static void Reflect(engine::Fields<GenericStatData>& f);

    float m_InitialValue = 100.0f;
    bool m_RegenEnabled = true;
    // Seconds after damage before regeneration resumes.
    float m_RegenPause = 2.0f;
    // Health per second.
    float m_RegenSpeed = 10.0f;
    // Run-time state: the game time from which regeneration may run.
    float m_NextRegenTime = 0.0f;

    float InitialValue() const { return m_InitialValue; }
    bool CanRegenerate() const { return m_RegenEnabled && engine::Time::time() >= m_NextRegenTime; }
    bool IsPaused() const { return engine::Time::time() < m_NextRegenTime; }
    float RegenDelta() const { return m_RegenSpeed * engine::Time::deltaTime(); }
    void Pause() { m_NextRegenTime = engine::Time::time() + m_RegenPause; }
};

}  // namespace Varkon
