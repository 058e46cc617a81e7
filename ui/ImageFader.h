#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Image;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// Flashes an image: its alpha rises quickly to a peak, holds there, then falls back to 0. Only the
// alpha of the image's colour changes. A plain object its owner keeps; the cycle runs on the
// component the owner passes in, and ends with it.
class ImageFader {
public:
    static void Reflect(engine::Fields<ImageFader>& f);

    // A cycle is running (rising, holding or falling). A cycle ends with the component it runs
    // on, so a fader whose owner was switched off is idle again.
    bool Fading() const { return engine::CoroutineScheduler::IsRunning(m_FadeHandler); }

    // Starts a cycle on `parent` towards the peak clamp(max(m_MinAlpha, |targetAlpha|), 0, 1),
    // replacing a running one (the new cycle goes on from the current alpha). Without an image:
    // one error line and nothing else.
    void DoFadeCycle(engine::Component* parent, float targetAlpha);

    engine::Image* Image() const;
    void SetImage(engine::Image* image);
    void SetFadeOutPause(float seconds) { m_FadeOutPause = seconds; }

private:
    engine::Coroutine C_FadeCycle(float peak);

    engine::Ref<engine::Image> m_Image;
    float m_MinAlpha = 0.4f;
    float m_FadeInSpeed = 25.0f;
    float m_FadeOutSpeed = 0.3f;
    float m_FadeOutPause = 0.5f;
    engine::CoroutineHandle m_FadeHandler;
};

}  // namespace Varkon::UserInterface
