#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
template <>
struct EnumValues<ScaleMode> : EnumList<ScaleMode::ConstantPixelSize, ScaleMode::ScaleWithScreenSize> {};


// How a canvas's units map to pixels. ConstantPixelSize: m_ScaleFactor pixels per unit.
// ScaleWithScreenSize: the canvas is m_ReferenceResolution units, scaled to the screen by
// width (match 0), height (match 1) or a blend of the two in log space between them.
class CanvasScaler final : public Behaviour {
public:
    static void Reflect(Fields<CanvasScaler>& f);

    // Pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFor(Vec2 screen) const;
    static float MatchScale(Vec2 screen, Vec2 reference, float match);

    ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    float m_ScaleFactor = 1.0f;
    Vec2 m_ReferenceResolution{800.0f, 600.0f};
    float m_MatchWidthOrHeight = 0.0f;
};

}  // namespace engine
