/*
 * Holds the playback settings of one source and turns its calls into voices of the installed
 * AudioSystem, which does the playing. The link runs both ways: the system keeps a raw pointer to
 * the source in each voice, and writes m_Voice when the main voice starts or ends. One-shots have
 * no index here and are found by owner. Without an installed system the calls do nothing audible,
 * and GetTime falls back to m_StartTime.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::Reflect(Fields<AudioSource>& f) {
    f.Field("m_Clip", &AudioSource::m_Clip)
        .Field("m_Volume", &AudioSource::m_Volume).Range(0, 1)
        .Field("m_Pitch", &AudioSource::m_Pitch).Positive()
        .Field("m_Loop", &AudioSource::m_Loop)
        .Field("m_PlayOnAwake", &AudioSource::m_PlayOnAwake)
        .Field("m_SpatialBlend", &AudioSource::m_SpatialBlend)
        .Field("m_MinDistance", &AudioSource::m_MinDistance).Min(0)
        .Field("m_MaxDistance", &AudioSource::m_MaxDistance).Min(0)
        .Field("m_Spatialize", &AudioSource::m_Spatialize)
        .Field("m_BypassEffects", &AudioSource::m_BypassEffects)
        .Field("m_BypassListenerEffects", &AudioSource::m_BypassListenerEffects)
        .Field("m_BypassReverbZones", &AudioSource::m_BypassReverbZones)
        .Field("m_OutputAudioMixerGroup", &AudioSource::m_OutputAudioMixerGroup)
        .Field("m_Mute", &AudioSource::m_Mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .AfterLoad(&AudioSource::ClampFields);
}

AudioSource::~AudioSource() {
    // Voices point back at their owner, so they must be released before this object goes; the
    // system may already be uninstalled by then.
    if (AudioSystem* system = AudioSystem::Get()) system->StopVoicesOf(this);
}

// The fields are bound to the members rather than the setters, so the setters' limits are applied
// once after loading.
void AudioSource::ClampFields() {
    SetVolume(m_Volume);
    SetPitch(m_Pitch);
    SetSpatialBlend(m_SpatialBlend);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* system = AudioSystem::Get()) system->StopVoicesOf(this);
    m_StartTime = 0.0f;
}

bool AudioSource::CanPlay(const char* what) {
    // Enabled on an active object is enough: another component's created hook may start it
    // before this one's own hooks have run.
    if (IsEnabled() && !IsPendingDestroy() && GetGameObject()->IsActiveInHierarchy()) return AudioSystem::Get() != nullptr;
    Log::Warning(this, "Audio: '{0}' cannot {1} while it is disabled or its object is inactive.", GetName(), what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioSystem* system = AudioSystem::Get();
    // Only the main voice is replaced; one-shots play on. With no clip set, the old voice still
    // stops and nothing new starts.
    system->StopVoice(m_Voice);
    // The start time serves one Play: after SetTime(1.5) while stopped, the next Play starts at
    // 1.5 s and the one after it at 0.
    const float start = m_StartTime;
    m_StartTime = 0.0f;
    system->StartVoice(m_Clip.Get(), this, true, 1.0f, {}, start);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Error(this, "Audio: PlayOneShot on '{0}' was given no clip.", GetName());
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    AudioSystem::Get()->StartVoice(clip, this, false, volumeScale, {}, 0.0f);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vec3 position, float volume) {
    AudioSystem* system = AudioSystem::Get();
    if (!clip || !system) return;
    // With no owner, this voice is out of reach of every source's Stop and Pause.
    system->StartVoice(clip, nullptr, false, volume, position, 0.0f);
}

void AudioSource::Stop() {
    m_StartTime = 0.0f;
    if (AudioSystem* system = AudioSystem::Get()) system->StopVoicesOf(this);
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Get()) system->PauseVoicesOf(this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::Get()) system->PauseVoicesOf(this, false);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::Get();
    return system && system->IsPlayingAny(this);
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again leaves it playing, at its present position.
    if (clip == m_Clip.Get()) return;
    if (AudioSystem* system = AudioSystem::Get()) system->StopVoice(m_Voice);
    m_Clip = Ref<AudioClip>::FromObject(clip);
    m_StartTime = 0.0f;
}

void AudioSource::SetVolume(float volume) { m_Volume = std::clamp(volume, 0.0f, 1.0f); }
// The lower bound above zero keeps the silent clock in AudioSystem::Ended moving forward, so a
// voice can reach its end.
void AudioSource::SetPitch(float pitch) { m_Pitch = std::clamp(pitch, 0.01f, 8.0f); }
void AudioSource::SetSpatialBlend(float blend) { m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float distance) { m_MinDistance = std::max(distance, 0.0f); }
// This may end up below m_MinDistance; Attenuation then uses the minimum for both.
void AudioSource::SetMaxDistance(float distance) { m_MaxDistance = std::max(distance, 0.0f); }

float AudioSource::GetTime() const {
    const AudioSystem* system = AudioSystem::Get();
    return system && m_Voice >= 0 ? system->GetVoiceTime(m_Voice) : m_StartTime;
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so any time becomes 0; with a 2 s clip, 3 becomes 2.
    const float length = m_Clip ? m_Clip->GetLength() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    if (AudioSystem* system = AudioSystem::Get(); system && m_Voice >= 0) system->SetVoiceTime(m_Voice, seconds);
    else m_StartTime = seconds;
}

}  // namespace engine
