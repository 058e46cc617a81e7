#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/effects/SoundPlayer.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
class GameObject;
class ParticleSystem;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Surfaces {

// The component on every pooled surface effect: its sound, its own audio source and the particle
// systems of its visual. Set up once on the pool's template; the pool's clones copy the set-up.
class SurfaceEffect final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<SurfaceEffect>& f);

    // Once: keeps the sound, adds a fully placed audio source routed to `mixerGroup` (the options'
    // sound-effects group wins once one is installed), clones `visualEffect` as a child and
    // collects every particle system below. Does nothing when already initialised.
    void Init(const SoundPlayer& audioEffect, const engine::GameObject* visualEffect, bool spatializeAudio,
              engine::AudioMixerGroup* mixerGroup = nullptr);
    // Plays the sound through the effect's source and (re)starts every particle system.
    void Play(float audioVolume);

    bool IsInitialized() const { return m_Initialized; }
    engine::AudioSource* GetAudioSource() const { return m_AudioSource.Get(); }
    const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return m_Particles; }

private:
    SoundPlayer m_Audio;
    std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;
    engine::Ref<engine::AudioSource> m_AudioSource;
    bool m_Initialized = false;
};

}  // namespace Varkon::Surfaces
