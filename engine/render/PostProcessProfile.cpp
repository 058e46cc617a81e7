/*
 * Declares the post effect settings to reflection and repairs values that loading brings in out of
 * range. Reflect names OnLoaded as the step after loading, which replaces unusable numbers and
 * logs a warning for each one. Code that changes saturation at run time goes through a setter that
 * limits the value without logging.
 */
#include "engine/render/PostProcessProfile.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

void PostProcessProfile::DepthOfField::Reflect(Fields<DepthOfField>& f) {
    f.Field("m_Enabled", &DepthOfField::m_Enabled)
        .Field("m_FocusDistance", &DepthOfField::m_FocusDistance).Min(0)
        .Field("m_Aperture", &DepthOfField::m_Aperture)
        .Field("m_FocalLength", &DepthOfField::m_FocalLength).Min(0);
}

void PostProcessProfile::ColorGrading::Reflect(Fields<ColorGrading>& f) {
    f.Field("m_Enabled", &ColorGrading::m_Enabled)
        .Field("m_Saturation", &ColorGrading::m_Saturation)
        .Field("m_PostExposure", &ColorGrading::m_PostExposure)
        .Field("m_Contrast", &ColorGrading::m_Contrast);
}

void PostProcessProfile::ColorGrading::SetSaturation(float saturation) {
    // Clamping cannot repair NaN, so it is rejected first. Infinity is ignored as well, while
    // OnLoaded turns it into 0.
    if (!std::isfinite(saturation)) return;
    m_Saturation = Mathf::Clamp(saturation, MinSaturation, MaxSaturation);
}

void PostProcessProfile::Reflect(Fields<PostProcessProfile>& f) {
    f.Field("m_DepthOfField", &PostProcessProfile::m_DepthOfField)
        .Field("m_ColorGrading", &PostProcessProfile::m_ColorGrading)
        .AfterLoad(&PostProcessProfile::OnLoaded);
}

// Each effect is copied as a whole struct, so a new setting inside one follows by itself, but a
// new effect needs its own line here.
void PostProcessProfile::CopySettingsFrom(const PostProcessProfile& other) {
    m_DepthOfField = other.m_DepthOfField;
    m_ColorGrading = other.m_ColorGrading;
}

void PostProcessProfile::OnLoaded() {
    ColorGrading& g = m_ColorGrading;
    // The negated range test also catches NaN. A loaded 250 becomes 100, while NaN or infinity
    // becomes the neutral 0.
    if (!(g.m_Saturation >= ColorGrading::MinSaturation && g.m_Saturation <= ColorGrading::MaxSaturation)) {
        Log::Warning(this, "Colour grading saturation {0} is outside -100 ... 100; it is clamped.", g.m_Saturation);
        g.m_Saturation = std::isfinite(g.m_Saturation) ? Mathf::Clamp(g.m_Saturation, -100.0f, 100.0f) : 0.0f;
    }
    if (!(g.m_Contrast >= -100.0f && g.m_Contrast <= 100.0f)) {
        Log::Warning(this, "Colour grading contrast {0} is outside -100 ... 100; it is clamped.", g.m_Contrast);
        g.m_Contrast = std::isfinite(g.m_Contrast) ? Mathf::Clamp(g.m_Contrast, -100.0f, 100.0f) : 0.0f;
    }
    DepthOfField& d = m_DepthOfField;
    if (!(d.m_Aperture > 0.0f)) {
        Log::Warning(this, "Depth of field aperture {0} is not positive; it becomes 5.6.", d.m_Aperture);
        d.m_Aperture = 5.6f;
    }
    // The declared minimum admits 0, so an exact 0 is replaced here.
    if (!(d.m_FocusDistance > 0.0f)) {
        Log::Warning(this, "Depth of field focus distance {0} is not positive; it becomes 10.", d.m_FocusDistance);
        d.m_FocusDistance = 10.0f;
    }
}

}  // namespace engine
