#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioBackendKind {
    Device,    // the default output device (a named one with deviceName)
    Null,      // no device at all: sources keep time silently; no OpenAL call is made
    Loopback,  // rendered on request into memory (RenderLoopback), for tests
};

struct AudioConfig {
    AudioBackendKind backend = AudioBackendKind::Device;
    std::string deviceName;  // "" the default device
    // Voices shared by every source, one-shot and point sound; reserved at install.
    int voices = 32;
    int loopbackRate = 44100;
};

// Sound as a frame-loop system. Each frame (from Render, on unscaled time, so a paused game
// keeps its sound) it places every playing voice from its source and the listener, applies
// volume, pitch, mixer groups and the listener volume, and frees the voices that ended.
//
// OpenAL picks its backend at the first call, so a process that must not touch a sound card
// (tests, headless runs) sets ALSOFT_DRIVERS=null before that: Install does so for the Null and
// Loopback kinds. A device that cannot be opened gives one warning and silent play.
class AudioSystem final : public EngineSystem {
public:
    // One playing sound: the source's own clip, one of its one-shots, or a point sound.
    struct Voice {
        bool active = false;
        bool paused = false;
        bool main = false;             // the owner's own clip (Play), not a one-shot
        AudioSource* owner = nullptr;  // none for a point sound
        AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
        Vec3 point;                    // where a point sound plays
        double cursor = 0.0;           // seconds into the clip, kept when there is no device
        uint32_t source = 0;           // the OpenAL source
    };

    AudioSystem();
    ~AudioSystem() override;

    void Render() override;

    // Into the current engine::Context, which removes it when it ends. Installing again replaces
    // the previous system (its voices stop).
    static void Install(const AudioConfig& config = {});
    static void Uninstall();
    static bool IsInstalled();
    static AudioSystem* Get();

    // A device (or the loopback) is open and sound is really mixed.
    bool HasDevice() const { return m_Device != nullptr; }
    bool IsLoopback() const { return m_Loopback; }
    int GetVoiceCapacity() const { return static_cast<int>(m_Voices.size()); }
    int GetActiveVoiceCount() const;

    // Mixes `frames` stereo frames (interleaved left, right) of the loopback device into
    // `stereo`. False, and silence, for any other backend.
    bool RenderLoopback(float* stereo, int frames);

    // For AudioSource and AudioClip.
    int StartVoice(AudioClip* clip, AudioSource* owner, bool main, float volumeScale, Vec3 point, float startTime);
    void StopVoice(int voice);
    void StopVoicesOf(const AudioSource* owner);
    void PauseVoicesOf(const AudioSource* owner, bool paused);
    bool IsPlayingAny(const AudioSource* owner) const;
    float GetVoiceTime(int voice) const;
    void SetVoiceTime(int voice, float seconds);
    void ReleaseClip(AudioClip* clip);

private:
    bool Open(const AudioConfig& config);
    void Close();
    int FreeVoice();
    bool Upload(AudioClip* clip);
    void Update(float realSeconds);
    void Apply(Voice& voice, Vec3 listenerPosition, Quat listenerRotation, float listenerVolume);
    void Release(Voice& voice);
    bool Ended(Voice& voice, float realSeconds) const;

    void* m_Device = nullptr;   // ALCdevice
    void* m_Context = nullptr;  // ALCcontext
    bool m_Loopback = false;
    bool m_WarnedFull = false;
    std::vector<Voice> m_Voices;
    std::vector<AudioClip*> m_Uploaded;  // clips with a device buffer
};

}  // namespace engine
