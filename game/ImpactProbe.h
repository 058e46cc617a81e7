#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {
class Player;
}

// Stands in for the weapons until they exist: it approves the player's use attempt (the fire
// button, the captured mouse's fire button, the pad's trigger) and, at most once every
// m_TimeBetweenShots seconds, casts a ray from the middle of the main camera's view (m_Range,
// triggers ignored) and spawns the bullet-hit effect of the surface it meets, so impacts can be
// tried in the range. It takes the first player of the scene when it starts.
class ImpactProbe final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<ImpactProbe>& f);

    // One shot. True when the ray met something.
    bool Fire();
    int ShotsFired() const { return m_ShotsFired; }

    float m_Range = 100.0f;
    float m_AudioVolume = 1.0f;
    float m_TimeBetweenShots = 0.12f;

protected:
    void OnStart() override;

private:
    bool Try_Use(const bool& continuously, const int& useIndex);

    engine::Ref<Varkon::Player> m_Player;
    float m_NextShotTime = 0.0f;
    int m_ShotsFired = 0;
};
