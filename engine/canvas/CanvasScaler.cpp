/*
 * Computes a canvas's pixels per unit, either as a fixed factor or from the screen's size relative
 * to a reference resolution. Unusable input yields 1.
 */
#include "engine/canvas/CanvasScaler.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"

namespace engine {

void CanvasScaler::Reflect(Fields<CanvasScaler>& f) {
    f.Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor)
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight).Range(0, 1);
}

float CanvasScaler::MatchScale(Vec2 screen, Vec2 reference, float match) {
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    const float m = Mathf::Clamp01(match);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms weighs doubling and halving equally: for 1600x600 against 800x600 at
    // match 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    return MatchScale(screen, m_ReferenceResolution, m_MatchWidthOrHeight);
}

}  // namespace engine
