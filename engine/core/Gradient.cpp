/*
 * Turns a time into a colour by sampling two independent key lists, one for rgb and one for alpha,
 * through the same template. SetKeys sorts both lists, and the binary search in Sample relies on
 * that order.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Value at t over keys sorted by time: held before the first and after the last key.
template <class Key, class Value, class Blend>
Value Sample(const std::vector<Key>& keys, float t, Value empty, Value (*get)(const Key&), Blend blend) {
    if (keys.empty()) return empty;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The early returns leave t strictly between the first and last times, so next has a neighbour
    // on both sides. With keys at 0, 0.5, 0.5 and 1, t = 0.5 picks the second 0.5 key as a and 1
    // as b, so the divisor below is not zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
    float f = (t - a.time) / (b.time - a.time);
    return blend(get(a), get(b), f);
}

Color KeyColor(const GradientColorKey& k) { return k.color; }
float KeyAlpha(const GradientAlphaKey& k) { return k.alpha; }

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_ColorKeys = std::move(colorKeys);
    m_AlphaKeys = std::move(alphaKeys);
    std::stable_sort(m_ColorKeys.begin(), m_ColorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(m_AlphaKeys.begin(), m_AlphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    // NaN would fail both range checks in Sample and run the search to end().
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    Color rgb = Sample(m_ColorKeys, t, Color::White(), &KeyColor,
                       [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = Sample(m_AlphaKeys, t, 1.0f, &KeyAlpha,
                         [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
