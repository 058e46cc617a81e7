/*
 * Turns Play and Stop requests into intensity, range and colour for the lights collected once in
 * OnCreate. Play and Stop change only flags, the fade weight and the pulse timer; OnUpdate does
 * the rest. It starts from the base settings, adds pulse and noise, moves the fade weight, then
 * writes the result while the lights are switched on. The end of a single pulse clears
 * m_PulseActive, which OnUpdate turns into a fade-out, and the end of that fade switches the
 * lights off.
 */
#include "framework/effects/LightEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Noise.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace Varkon {

void LightEffect::PulseSettings::Reflect(engine::Fields<PulseSettings>& f) {
    f.Field("Enabled", &PulseSettings::Enabled)
        .Field("Mode", &PulseSettings::Mode)
        .Field("Duration", &PulseSettings::Duration).Min(0, "seconds")
        .Field("Color", &PulseSettings::Color)
        .Field("IntensityAmplitude", &PulseSettings::IntensityAmplitude)
        .Field("RangeAmplitude", &PulseSettings::RangeAmplitude)
        .Field("ColorWeight", &PulseSettings::ColorWeight);
}

void LightEffect::NoiseSettings::Reflect(engine::Fields<NoiseSettings>& f) {
    f.Field("Enabled", &NoiseSettings::Enabled)
        .Field("Intensity", &NoiseSettings::Intensity)
        .Field("Speed", &NoiseSettings::Speed);
}

void LightEffect::Reflect(engine::Fields<LightEffect>& f) {
    f.Field("m_PlayOnAwake", &LightEffect::m_PlayOnAwake)
        .Field("m_Intensity", &LightEffect::m_Intensity)
        .Field("m_Range", &LightEffect::m_Range)
        .Field("m_Color", &LightEffect::m_Color)
        .Field("m_FadeInTime", &LightEffect::m_FadeInTime).Min(0, "seconds")
        .Field("m_FadeOutTime", &LightEffect::m_FadeOutTime).Min(0, "seconds")
        .Field("m_Pulse", &LightEffect::m_Pulse)
        .Field("m_Noise", &LightEffect::m_Noise)
        .Method("Play", &LightEffect::Play)
        .Method("Stop", &LightEffect::Stop);
}

namespace {

constexpr float kShortestPulse = 0.001f;

// The most a fade of `fadeTime` seconds moves in `deltaTime`. A fade of no length jumps, even on
// a paused frame, where deltaTime / fadeTime would be 0 / 0.
float FadeStep(float deltaTime, float fadeTime) { return fadeTime > 0.0f ? deltaTime / fadeTime : 1.0f; }

engine::Color Lerp(engine::Color from, engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void LightEffect::OnCreate() {
    std::vector<engine::Light*> lights;
    GetComponentsInChildren(lights, true);
    m_Lights.assign(lights.begin(), lights.end());
    // Puts the real lights and m_LightsEnabled in the same state from the start; OnUpdate switches
    // them on in the first frame of playing.
    SetLightsEnabled(false);
    m_IntensityMultiplier = 1.0f;
    if (m_PlayOnAwake) Play(true);
}

void LightEffect::Play(bool fadeIn) {
    if (m_IsPlaying) return;
    m_IsPlaying = true;
    // Set even when the pulse is disabled: OnUpdate takes a cleared flag as the end of the effect,
    // so without a pulse it runs until Stop.
    m_PulseActive = true;
    m_FadingIn = fadeIn;
    // A fade-out still running from an earlier Stop would otherwise take over once the fade-in
    // ends and leave the playing effect dark.
    m_FadingOut = false;
    m_Weight = fadeIn ? 0.0f : 1.0f;
    m_PulseTimer = 0.0f;
}

void LightEffect::Stop(bool fadeOut) {
    m_IsPlaying = false;
    m_FadingOut = fadeOut;
    m_PulseActive = false;
    if (!fadeOut) {
        // Dark at once: a fade-in still running must not bring the light back.
        m_Weight = 0.0f;
        m_FadingIn = false;
    }
}

void LightEffect::OnUpdate() {
    const float deltaTime = engine::Time::deltaTime();
    float intensity = m_Intensity;
    float range = m_Range;
    engine::Color color = m_Color;

    if (m_IsPlaying) {
        if (m_Pulse.Enabled && m_PulseActive) AdvancePulse(deltaTime, intensity, range, color);
        // Tested right after AdvancePulse, so the frame that ends a single pulse also starts the
        // fade-out.
        if (!m_PulseActive) {
            m_IsPlaying = false;
            m_FadingOut = true;
        }
    }
    // Depends on the lights being on, not on m_IsPlaying, so the flicker carries on through a
    // fade-out.
    if (m_LightsEnabled && m_Noise.Enabled) {
        // The flicker scales the base values, not the pulsed ones.
        const float noise = m_Noise.Intensity * engine::Noise::Perlin(engine::Time::time() * m_Noise.Speed, 0.0f);
        intensity += m_Intensity * noise;
        range += m_Range * noise;
    }
    // Runs before the lights are switched on, so the first lit frame already has its new weight.
    // When a fade-out completes here, both tests below fail and the zero intensity stays.
    AdvanceFade(deltaTime);
    if (!m_LightsEnabled && m_IsPlaying) SetLightsEnabled(true);
    if (m_LightsEnabled) ApplyToLights(m_IntensityMultiplier * intensity * m_Weight, range, color);
}

void LightEffect::AdvancePulse(float deltaTime, float& intensity, float& range, engine::Color& color) {
    // The floor keeps a Duration of 0 from dividing 0 by 0. With a Duration of 2, the phase is 0.5
    // at 0.5 seconds and 1 at 1 second; a base intensity of 2 with amplitude 0.5 then peaks at 2 +
    // 0.5 * 2 * 1 = 3.
    const float duration = std::max(m_Pulse.Duration, kShortestPulse);
    // 0 at the start of a pulse, 1 at its middle, 0 at its end.
    const float phase = (std::sin(engine::Mathf::PI * (2.0f * m_PulseTimer / duration - 0.5f)) + 1.0f) / 2.0f;
    const float colorWeight = engine::Mathf::Clamp01(m_Pulse.ColorWeight * phase);
    m_PulseTimer += deltaTime;
    intensity += m_Pulse.IntensityAmplitude * intensity * phase;
    range += m_Pulse.RangeAmplitude * range * phase;
    color = Lerp(color, m_Pulse.Color, colorWeight);
    // Any overshoot is dropped, so a looping pulse restarts at phase 0.
    if (m_PulseTimer > m_Pulse.Duration) {
        if (m_Pulse.Mode == PlayMode::Once) m_PulseActive = false;
        m_PulseTimer = 0.0f;
    }
}

void LightEffect::AdvanceFade(float deltaTime) {
    // A fade-in in progress takes precedence over a fade-out.
    if (m_FadingIn) {
        // With a fade time of 0.5 and a frame of 0.1 seconds the weight rises by 0.2. The exact
        // comparison below relies on MoveTowards stopping on the target.
        m_Weight = engine::Mathf::MoveTowards(m_Weight, 1.0f, FadeStep(deltaTime, m_FadeInTime));
        if (m_Weight == 1.0f) m_FadingIn = false;
    } else if (m_FadingOut) {
        m_Weight = engine::Mathf::MoveTowards(m_Weight, 0.0f, FadeStep(deltaTime, m_FadeOutTime));
        if (m_Weight == 0.0f) {
            SetLightsEnabled(false);
            // OnUpdate skips ApplyToLights once the lights are off, so without this they would
            // keep the last intensity written.
            for (const auto& ref : m_Lights) {
                if (engine::Light* light = ref.Get()) light->SetIntensity(0.0f);
            }
            m_FadingOut = false;
        }
    }
}

void LightEffect::SetLightsEnabled(bool enabled) {
    for (const auto& ref : m_Lights) {
        if (engine::Light* light = ref.Get()) light->SetEnabled(enabled);
    }
    m_LightsEnabled = enabled;
}

void LightEffect::ApplyToLights(float intensity, float range, engine::Color color) const {
    for (const auto& ref : m_Lights) {
        engine::Light* light = ref.Get();
        if (!light) continue;
        light->SetIntensity(intensity);
        light->SetRange(range);
        light->SetColor(color);
    }
}

}  // namespace Varkon
