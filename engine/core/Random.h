#pragma once

#include <cstdint>

#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// A seedable pseudo-random stream with platform-independent output, so a seeded run replays
// exactly.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 0x5EED1234u) { InitState(seed); }
    void InitState(uint32_t seed);

    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max): max is excluded; returns min when max <= min.
    int Range(int min, int max);
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();
    // A uniformly distributed rotation.
    Quat RotationUniform();

private:
    uint32_t m_State[4] = {};
};

// The engine's shared stream. Gameplay randomness goes through here.
class Random {
public:
    static void InitState(uint32_t seed) { Stream().InitState(seed); }
    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static Vec3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static Vec3 OnUnitSphere() { return Stream().OnUnitSphere(); }
    static Vec2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Quat RotationUniform() { return Stream().RotationUniform(); }
    static RandomStream& Stream();
};

}  // namespace engine
