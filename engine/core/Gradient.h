#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A colour key uses only the colour's r, g and b; opacity comes from the alpha keys.
struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour over normalised time [0, 1], blended linearly between keys. Colour and alpha are keyed
// separately so a fade can be tuned without touching the hue.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Keys are kept sorted by time; keys with equal times keep their given order.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_AlphaKeys; }

    // t is clamped to [0, 1]. With no colour keys the colour is white; with no alpha keys the
    // alpha is 1.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
};

}  // namespace engine
