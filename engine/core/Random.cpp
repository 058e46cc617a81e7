#include "engine/core/Random.h"

#include "engine/core/CoreStates.h"

#include <cmath>

namespace engine {

namespace {

uint32_t RotateLeft(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// Spreads a small seed over the whole generator state, so nearby seeds give unrelated streams.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float TwoPi = Mathf::PI * 2.0f;

}  // namespace

void RandomStream::InitState(uint32_t seed) {
    uint64_t sm = seed;
    uint64_t a = SplitMix64(sm);
    uint64_t b = SplitMix64(sm);
    m_State[0] = static_cast<uint32_t>(a);
    m_State[1] = static_cast<uint32_t>(a >> 32);
    m_State[2] = static_cast<uint32_t>(b);
    m_State[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
}

uint32_t RandomStream::NextUInt() {
    // xoshiro128**
    uint32_t* s = m_State;
    uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest draw makes 1 reachable.
    constexpr double maxDraw = 16777215.0;
    return static_cast<float>(static_cast<double>(NextUInt() >> 8) / maxDraw);
}

float RandomStream::Range(float min, float max) {
    float t = Value();
    // This blend gives exactly min at t = 0 and exactly max at t = 1; the clamp keeps rounding
    // in between from stepping outside.
    float v = (1.0f - t) * min + t * max;
    float lo = std::fmin(min, max), hi = std::fmax(min, max);
    return Mathf::Clamp(v, lo, hi);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

Vec3 RandomStream::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 RandomStream::OnUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sq = p.SqrMagnitude();
        // Points very near the centre would lose precision when scaled up to the surface.
        if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Vec2 RandomStream::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Quat RandomStream::RotationUniform() {
    // Shoemake's construction: uniform over rotations, not over Euler angles.
    float u1 = Value(), u2 = Value(), u3 = Value();
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    float t2 = TwoPi * u2, t3 = TwoPi * u3;
    return Quat{a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)}.Normalized();
}

RandomStream& Random::Stream() { return Context::CurrentCore().random; }

}  // namespace engine
