#pragma once

#include <vector>

namespace engine {

// One point of a Curve. Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    constexpr bool operator==(const Keyframe&) const = default;
};

// A piecewise cubic Hermite curve over time, used for designer-tuned responses (falloff,
// easing, recoil). Outside its keys the curve holds the first or last value.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    // Adds a key with flat tangents. Returns its index in time order, or -1 when the time or
    // value is not finite (logged). A key at a time already held goes after the existing ones,
    // which makes a step.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void Clear() { m_Keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    int Length() const { return static_cast<int>(m_Keys.size()); }

    // 0 for an empty curve.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace engine
