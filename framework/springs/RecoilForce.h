#pragma once

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Vec3.h"

namespace Varkon {

// A recoil kick as designers author it: a rotation and a position force with per-axis random
// weakening, spread over `Distribution` fixed steps. The fields are designer data, so they stay
// public and start at zero; the content loader fills them.
class RecoilForce {
public:
    struct ForceJitter {
        float xJitter = 0.0f;
        float yJitter = 0.0f;
        float zJitter = 0.0f;
    };

    engine::Vec3 m_RotForce;
    engine::Vec3 m_PosForce;
    int Distribution = 0;
    ForceJitter JitterForce;

    // Draws fresh jitter on every read, so two shots with the same force kick differently.
    engine::Vec3 RotationForce() const { return Jitter(m_RotForce, JitterForce); }
    // Position forces are authored in hundredths of a unit.
    engine::Vec3 PositionForce() const { return Jitter(m_PosForce, JitterForce) / 100.0f; }

    // Each component c with amount j becomes c - 2|c r|, r uniform in [0, j], drawn x, y, z in that
    // order from the engine's stream so a seeded run replays the same kicks.
    static engine::Vec3 Jitter(engine::Vec3 v, const ForceJitter& jitter) {
        return {JitterComponent(v.x, jitter.xJitter), JitterComponent(v.y, jitter.yJitter),
                JitterComponent(v.z, jitter.zJitter)};
    }

private:
    static float JitterComponent(float c, float amount) {
        const float r = engine::Random::Range(0.0f, amount);
        return c - 2.0f * std::fabs(c * r);
    }
};

}  // namespace Varkon
