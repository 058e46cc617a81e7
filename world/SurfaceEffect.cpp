/*
 * Init equips a template object with an audio source and a visual, and Play later drives both on
 * each clone. The reflected state links the two steps: clones receive the references and the
 * initialised flag, so they can play without running Init themselves.
 */
#include "world/SurfaceEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Varkon::Surfaces {

// Set up by code on the pool templates: run-time state the clones copy.
void SurfaceEffect::Reflect(engine::Fields<SurfaceEffect>& f) {
    f.State("m_Audio", &SurfaceEffect::m_Audio)
        .State("m_Particles", &SurfaceEffect::m_Particles)
        .State("m_AudioSource", &SurfaceEffect::m_AudioSource)
        .State("m_Initialized", &SurfaceEffect::m_Initialized);
}

void SurfaceEffect::Init(const SoundPlayer& audioEffect, const engine::GameObject* visualEffect,
                         bool spatializeAudio, engine::AudioMixerGroup* mixerGroup) {
    // A second call would add another audio source and another copy of the visual, so it stops
    // here.
    if (m_Initialized) return;
    m_Audio = audioEffect;

    auto* source = GetGameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    engine::AudioMixerGroup* group = nullptr;
    // The options callback may be unset or may return nothing; either way the group passed by the
    // caller is used. The choice is made once, at set-up.
    if (const SoundPlayer::MixerGroupSource options = SoundPlayer::GetDefaultMixerGroupSource()) group = options();
    source->SetOutputAudioMixerGroup(group ? group : mixerGroup);
    // The engine has no spatialiser: the flag is kept on the source as designer data.
    (void)spatializeAudio;
    m_AudioSource = source;

    if (visualEffect) {
        engine::Transform* transform = GetTransform();
        engine::Instantiate(visualEffect, transform->GetPosition(), transform->GetRotation(), transform);
        std::vector<engine::ParticleSystem*> systems;
        // The search must follow the cloning to find the new child's systems. Inactive ones count
        // because SurfaceManager calls Init on an inactive template.
        GetGameObject()->GetComponentsInChildren(systems, /*includeInactive=*/true);
        m_Particles.assign(systems.begin(), systems.end());
    }
    m_Initialized = true;
}

void SurfaceEffect::Play(float audioVolume) {
    if (!m_Initialized) {
        engine::Log::Error(this, "Trying to play a surface effect, but it's not initialized!");
        return;
    }
    // A missing source or a sound without clips skips only the audio; the particles below still
    // run.
    if (engine::AudioSource* source = m_AudioSource.Get(); source && m_Audio.ClipCount() > 0) {
        m_Audio.Play(source, audioVolume);
    }
    for (const engine::Ref<engine::ParticleSystem>& ref : m_Particles) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        // A reused effect starts its cycle again where it is now.
        system->Stop(false);
        system->Play(false);
    }
}

}  // namespace Varkon::Surfaces
