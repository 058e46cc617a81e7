#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasBatcher;
class RectTransform;

// Something the canvas draws: a colour, whether pointers can hit it, and a "renderer colour"
// that multiplies the colour (cross-fades and tints act on it, so the designer's colour stays).
// Drawn only while enabled on an active object with a RectTransform.
class Graphic : public Behaviour {
public:
    static void Reflect(Fields<Graphic>& f);

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    // The renderer colour now (a running cross-fade is evaluated against its clock).
    Color GetRendererColor() const;
    // Immediate; stops a running cross-fade.
    void SetRendererColor(Color color);
    // Blends the renderer colour from its current value to `target` over `duration` seconds, on
    // real time with ignoreTimeScale (it keeps going while the game is paused), on game time
    // otherwise. Without useAlpha the alpha stays as it is. A duration of 0 or less sets it now.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // The colour the graphic draws with before the canvas group's alpha.
    Color DrawColor() const { return m_Color * GetRendererColor(); }

    RectTransform* GetRectTransform() const;

    // Adds the graphic's triangles. `alpha` is the product of the canvas groups above it.
    virtual void Populate(CanvasBatcher& batcher, const RectTransform& rect, float alpha) = 0;

protected:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;

private:
    float FadeClock() const;

    Color m_RendererColor = Color::White();
    Color m_FadeFrom = Color::White();
    Color m_FadeTo = Color::White();
    float m_FadeStart = 0.0f;
    float m_FadeDuration = 0.0f;
    bool m_FadeUnscaled = false;
    bool m_Fading = false;
};

}  // namespace engine
