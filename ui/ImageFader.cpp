/*
 * Runs a fade as a coroutine: DoFadeCycle picks the peak and starts C_FadeCycle, which moves the
 * alpha a step per frame. They share m_FadeHandler, through which a new call stops the old cycle,
 * so that two cycles of one fader don't fight over the alpha.
 */
#include "ui/ImageFader.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Varkon::UserInterface {

void ImageFader::Reflect(engine::Fields<ImageFader>& f) {
    f.Field("m_Image", &ImageFader::m_Image)
        .Field("m_MinAlpha", &ImageFader::m_MinAlpha).Range(0, 1)
        .Field("m_FadeInSpeed", &ImageFader::m_FadeInSpeed)
        .Field("m_FadeOutSpeed", &ImageFader::m_FadeOutSpeed)
        .Field("m_FadeOutPause", &ImageFader::m_FadeOutPause);
}

namespace {

// Moves the image's alpha towards `target` by `fraction` of the remaining distance.
void StepAlpha(engine::Image& image, float target, float fraction) {
    engine::Color color = image.GetColor();
    color.a = engine::Mathf::Lerp(color.a, target, fraction);
    image.SetColor(color);
}

void SetAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

}  // namespace

engine::Image* ImageFader::Image() const { return m_Image.Get(); }
void ImageFader::SetImage(engine::Image* image) { m_Image = image; }

void ImageFader::DoFadeCycle(engine::Component* parent, float targetAlpha) {
    if (!m_Image.IsAlive()) {
        engine::Log::Error("[ImageFader] - The image to fade is not assigned!");
        return;
    }
    engine::CoroutineScheduler::Stop(m_FadeHandler);
    m_FadeHandler = {};
    // The old cycle is already stopped here, so a null parent cancels a fade and leaves the alpha
    // where it was.
    if (!parent) return;
    // A NaN target reads as no target, so the cycle still reaches its minimum peak.
    const float target = std::isnan(targetAlpha) ? 0.0f : std::fabs(targetAlpha);
    // With a minimum of 0.4, a target of 0.1 gives 0.4, -0.7 gives 0.7 and 3 gives 1.
    const float peak = engine::Mathf::Clamp(std::fmax(m_MinAlpha, target), 0.0f, 1.0f);
    m_FadeHandler = parent->StartCoroutine(C_FadeCycle(peak));
}

engine::Coroutine ImageFader::C_FadeCycle(float peak) {
    engine::Image* image = m_Image.Get();
    while (image && std::fabs(image->GetColor().a - peak) > 0.01f) {
        // At speed 25 a 0.02 s frame covers half the remaining distance; a 0.1 s frame would give
        // 2.5, which the clamp holds at 1 to prevent overshoot.
        StepAlpha(*image, peak, engine::Mathf::Clamp01(m_FadeInSpeed * engine::Time::deltaTime()));
        co_await engine::Wait::NextFrame{};
        // Fetched again because the image may be destroyed while the coroutine waits.
        image = m_Image.Get();
    }
    if (image) SetAlpha(*image, peak);

    if (m_FadeOutPause > 0.0f) co_await engine::Wait::Seconds(m_FadeOutPause);

    image = m_Image.Get();
    while (image && image->GetColor().a > 0.01f) {
        StepAlpha(*image, 0.0f, engine::Mathf::Clamp01(m_FadeOutSpeed * engine::Time::deltaTime()));
        co_await engine::Wait::NextFrame{};
        image = m_Image.Get();
    }
    // Steps shrink with the distance, so the loop stops near 0.01 and this sets the exact 0.
    if (image) SetAlpha(*image, 0.0f);
}

}  // namespace Varkon::UserInterface
