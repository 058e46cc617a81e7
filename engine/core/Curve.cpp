/*
 * Builds a list of keys sorted by time and reads a smoothly interpolated value from it. Every way
 * of building a curve goes through AddKey, which keeps the order that Evaluate's binary search
 * depends on. Evaluate picks the two keys around a time and Hermite blends them.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Needs k1 strictly later than k0, since it divides by their distance. With flat tangents and
// values 0 and 10, the halfway time gives weights of 0.5 each and so 5.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    float span = k1.time - k0.time;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time; the basis works per unit of segment, hence the span.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace

// Keys may come in any order; those AddKey rejects are left out, so the curve can be shorter than
// the input.
Curve::Curve(std::vector<Keyframe> keys) {
    m_Keys.reserve(keys.size());
    for (const Keyframe& k : keys) AddKey(k);
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    Curve c;
    c.AddKey(t0, v0);
    c.AddKey(t1, v1);
    return c;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at the same time get slope 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    Curve c;
    c.AddKey(Keyframe(t0, v0, slope, slope));
    c.AddKey(Keyframe(t1, v1, slope, slope));
    return c;
}

Curve Curve::Constant(float t0, float t1, float value) {
    Curve c;
    c.AddKey(t0, value);
    c.AddKey(t1, value);
    return c;
}

int Curve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int Curve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
        Log::Warning("Curve key rejected: time {0} and value {1} must be finite", key.time, key.value);
        return -1;
    }
    // Inserting after equal times lets the last key added at an inner time supply the value there.
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key, EarlierThan);
    at = m_Keys.insert(at, key);
    return static_cast<int>(at - m_Keys.begin());
}

float Curve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    // NaN fails both range checks below, and the search would then return end().
    if (std::isnan(time)) return m_Keys.front().value;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // First key strictly later than `time`; its predecessor is at or before it, so the span
    // between them is never zero.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), Keyframe(time, 0.0f), EarlierThan);
    return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
