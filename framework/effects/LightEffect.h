#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Drives every light below its object as one effect: a fade in and out, an optional pulse (once,
// after which the effect fades out, or looping until stopped) and optional flicker noise. Fades
// and the pulse run on the scaled frame time, so they stand still while the game is paused; a
// fade of 0 seconds or less completes at once.
class LightEffect : public engine::Behaviour {
public:
    enum class PlayMode : int32_t { Once = 0, Loop = 1 };

    struct PulseSettings {
        static void Reflect(engine::Fields<PulseSettings>& f);

        bool Enabled = false;
        PlayMode Mode = PlayMode::Once;
        // Seconds per pulse; the phase treats anything below 0.001 as 0.001.
        float Duration = 0.0f;
        engine::Color Color;
        float IntensityAmplitude = 0.0f;
        float RangeAmplitude = 0.0f;
        float ColorWeight = 0.0f;
    };

    struct NoiseSettings {
        static void Reflect(engine::Fields<NoiseSettings>& f);

        bool Enabled = false;
        float Intensity = 0.05f;
        float Speed = 1.0f;
    };

    static void Reflect(engine::Fields<LightEffect>& f);

    // Starts the effect, from dark with a fade or at full weight at once; nothing while playing.
    void Play(bool fadeIn);
    // Stops it, fading out or dark at once (the lights then stay switched on at no intensity).
    void Stop(bool fadeOut);
    bool IsPlaying() const { return m_IsPlaying; }

    float IntensityMultiplier() const { return m_IntensityMultiplier; }
    void SetIntensityMultiplier(float multiplier) { m_IntensityMultiplier = multiplier; }

    // Fade weight, 0 ... 1.
    float Weight() const { return m_Weight; }
    bool LightsEnabled() const { return m_LightsEnabled; }

    bool m_PlayOnAwake = false;
    float m_Intensity = 1.0f;
    float m_Range = 1.0f;
    engine::Color m_Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float m_FadeInTime = 0.5f;
    float m_FadeOutTime = 0.5f;
    PulseSettings m_Pulse;
    NoiseSettings m_Noise;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void AdvancePulse(float deltaTime, float& intensity, float& range, engine::Color& color);
    void AdvanceFade(float deltaTime);
    void SetLightsEnabled(bool enabled);
    void ApplyToLights(float intensity, float range, engine::Color color) const;

    float m_IntensityMultiplier = 1.0f;
    bool m_IsPlaying = false;
    bool m_LightsEnabled = false;
    float m_Weight = 0.0f;
    bool m_FadingIn = false;
    bool m_FadingOut = false;
    std::vector<engine::Ref<engine::Light>> m_Lights;
    bool m_PulseActive = false;
    float m_PulseTimer = 0.0f;
};

}  // namespace Varkon

template <>
struct engine::EnumValues<Varkon::LightEffect::PlayMode>
    : engine::EnumList<Varkon::LightEffect::PlayMode::Once, Varkon::LightEffect::PlayMode::Loop> {};
