/*
 * Plays flat sounds, builds audio sources in code and fades volumes with coroutines.
 * LerpVolumeOverTime stops a source's old fade, starts C_LerpVolume and records its handle in
 * m_LevelSetters; the coroutine erases that entry when it ends. A fade stopped from outside never
 * reaches that erase, so entries are also checked against the scheduler.
 */
#include "framework/effects/AudioUtils.h"

#include <cmath>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Varkon {

void AudioUtils::Reflect(engine::Fields<AudioUtils>& f) { f.Field("m_2DAudioSource", &AudioUtils::m_2DAudioSource); }

void AudioUtils::Play2D(engine::AudioClip* clip, float volume) {
    if (engine::AudioSource* source = m_2DAudioSource.Get()) source->PlayOneShot(clip, volume);
}

void AudioUtils::SetFlatAudioSource(engine::AudioSource* audioSource) {
    m_2DAudioSource = engine::Ref<engine::AudioSource>(audioSource);
}

engine::AudioSource* AudioUtils::CreateAudioSource(const std::string& name, engine::Transform* parent,
                                                   engine::Vec3 localPosition, bool is2D, float startVolume,
                                                   float minDistance) {
    // With a parent, the object is created in the parent's scene, before it is attached.
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->GetGameObject()->GetScene() : nullptr);
    engine::Transform* transform = go->GetTransform();
    if (parent) transform->SetParent(parent, false);
    transform->SetLocalPosition(localPosition);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetVolume(startVolume);
    source->SetSpatialBlend(is2D ? 0.0f : 1.0f);
    source->SetMinDistance(minDistance);
    return source;
}

void AudioUtils::LerpVolumeOverTime(engine::AudioSource* audioSource, float targetVolume, float speed) {
    if (!audioSource) return;
    const engine::ObjectHandle key = audioSource->GetHandle();
    // The old fade must stop first, or two coroutines would move the same volume and the first to
    // finish would erase the other's entry.
    if (auto it = m_LevelSetters.find(key); it != m_LevelSetters.end()) {
        StopCoroutine(it->second);
        m_LevelSetters.erase(it);
    }
    ForgetStoppedFades();
    // A source holds 0 ... 1, so a target outside could never be reached and the fade would
    // run for ever.
    const float target = std::isnan(targetVolume) ? targetVolume : engine::Mathf::Clamp(targetVolume, 0.0f, 1.0f);
    const engine::CoroutineHandle fade = StartCoroutine(C_LerpVolume(audioSource, key, target, speed));
    // A fade that needs no frame has ended (and cleaned up) before StartCoroutine returns.
    if (engine::CoroutineScheduler::IsRunning(fade)) m_LevelSetters[key] = fade;
}

engine::Coroutine AudioUtils::C_LerpVolume(engine::Ref<engine::AudioSource> audioSource, engine::ObjectHandle key,
                                           float targetVolume, float speed) {
    engine::AudioSource* source = audioSource.Get();
    // A NaN target makes this comparison false, so the volume stays as it is.
    while (source && std::abs(source->GetVolume() - targetVolume) > 0.01f) {
        // No speed (or a NaN one) would never arrive: take the target at once.
        if (!(speed > 0.0f)) {
            source->SetVolume(targetVolume);
            break;
        }
        // At speed 2 and 0.1 s frames the step is 0.2: from 0.5 towards 0 the volume goes 0.3,
        // 0.1, 0, because MoveTowards does not overshoot.
        const float step = speed * engine::Time::deltaTime();
        source->SetVolume(engine::Mathf::MoveTowards(source->GetVolume(), targetVolume, step));
        co_await engine::Wait::NextFrame();
        // The source may be destroyed during the wait, so it is looked up again before use.
        source = audioSource.Get();
    }
    if (source && source->GetVolume() == 0.0f) source->Stop();
    // The key was taken while the source lived, so the entry can be removed even after its
    // destruction.
    m_LevelSetters.erase(key);
}

bool AudioUtils::IsFading(const engine::AudioSource* audioSource) const {
    if (!audioSource) return false;
    const auto it = m_LevelSetters.find(audioSource->GetHandle());
    // An entry alone proves nothing, since a fade stopped from outside leaves its entry until the
    // next sweep.
    return it != m_LevelSetters.end() && engine::CoroutineScheduler::IsRunning(it->second);
}

void AudioUtils::ForgetStoppedFades() {
    std::erase_if(m_LevelSetters, [](const auto& entry) { return !engine::CoroutineScheduler::IsRunning(entry.second); });
}

}  // namespace Varkon
