#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

// Plays clips from its object's position. Play() runs the source's own clip (one at a time;
// playing again restarts it); PlayOneShot() lays extra clips over it from the shared voice pool.
// Playback follows real time: a time scale of 0 does not pause it. Disabling the source, or
// deactivating its object, stops everything it plays.
//
// m_SpatialBlend 0 plays flat (no panning, no distance fall-off), 1 fully placed: panned from the
// listener's point of view and attenuated as min / distance between m_MinDistance and
// m_MaxDistance (full volume closer, constant further). Values between blend the two.
// Without a device (headless runs, or no sound card) the source still keeps time: it plays
// silently, reports isPlaying() and ends when its clip would have ended.
class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    static void Reflect(Fields<AudioSource>& f);

    void Play();
    // Plays `clip` once, on top of whatever this source plays, at m_Volume * volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The source's clip or one of its one-shots is playing (paused counts as not playing).
    bool isPlaying() const;

    // Fire and forget: `clip` from `position`, fully placed, default distances, through no group.
    static void PlayClipAtPoint(AudioClip* clip, Vec3 position, float volume = 1.0f);

    AudioClip* GetClip() const { return m_Clip.Get(); }
    // Another clip stops the one playing.
    void SetClip(AudioClip* clip);
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    // Clamped to 0.01 ... 8 (no reverse play).
    void SetPitch(float pitch);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    float GetSpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    AudioMixerGroup* GetOutputAudioMixerGroup() const { return m_OutputAudioMixerGroup.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) {
        m_OutputAudioMixerGroup = Ref<AudioMixerGroup>::FromObject(group);
    }
    // Seconds into the clip. Set while stopped, it is where the next Play() starts.
    float GetTime() const;
    void SetTime(float seconds);

    // Kept for designer data; this engine has no spatializer, effects or reverb zones to bypass.
    bool GetSpatialize() const { return m_Spatialize; }
    bool GetBypassEffects() const { return m_BypassEffects; }
    bool GetBypassListenerEffects() const { return m_BypassListenerEffects; }
    bool GetBypassReverbZones() const { return m_BypassReverbZones; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    bool CanPlay(const char* what);
    void ClampFields();

    Ref<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    float m_SpatialBlend = 0.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    bool m_Spatialize = true;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    Ref<AudioMixerGroup> m_OutputAudioMixerGroup;
    bool m_Mute = false;

    int m_Voice = -1;          // the voice playing m_Clip, kept by the audio system
    float m_StartTime = 0.0f;  // where the next Play() starts
};

}  // namespace engine
