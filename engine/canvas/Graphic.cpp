/*
 * Works out a graphic's renderer colour on demand. A cross-fade only records its ends, start time
 * and clock, and GetRendererColor blends them when asked, so no per-frame update is needed.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace engine {

void Graphic::Reflect(Fields<Graphic>& f) {
    f.Field("m_Color", &Graphic::m_Color).Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

float Graphic::FadeClock() const { return m_FadeUnscaled ? Time::unscaledTime() : Time::time(); }

Color Graphic::GetRendererColor() const {
    if (!m_Fading) return m_RendererColor;
    const float t = (FadeClock() - m_FadeStart) / m_FadeDuration;
    if (t >= 1.0f) return m_FadeTo;
    return Color::Lerp(m_FadeFrom, m_FadeTo, t);
}

void Graphic::SetRendererColor(Color color) {
    m_Fading = false;
    m_RendererColor = color;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starting from the colour as it is now lets a new fade interrupt a running one without a
    // jump.
    const Color current = GetRendererColor();
    if (!useAlpha) target.a = current.a;
    // Written as a negation so that NaN also sets the colour at once; the division in
    // GetRendererColor then never sees a zero duration.
    if (!(duration > 0.0f)) {
        SetRendererColor(target);
        return;
    }
    m_FadeFrom = current;
    m_FadeTo = target;
    m_RendererColor = target;  // where it ends once the fade is over
    m_FadeUnscaled = ignoreTimeScale;
    // FadeClock picks its clock by m_FadeUnscaled, so that must be set first.
    m_FadeStart = FadeClock();
    m_FadeDuration = duration;
    m_Fading = true;
}

}  // namespace engine
