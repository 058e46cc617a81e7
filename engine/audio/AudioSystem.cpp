/*
 * Plays clips through a fixed pool of voices, each paired with one OpenAL source when a device is
 * open. StartVoice claims a free slot, uploads the clip on first use, and Apply sets gain, pitch,
 * loop and direction from the owner and the listener. Update then visits the active voices,
 * releasing those that Ended reports and applying fresh settings to the rest. When no device
 * opens, the same slots run on a software cursor, so sources still start, report time and end.
 * Voices hold raw pointers to sources and clips, which is why StopVoicesOf and ReleaseClip must
 * run before either is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The current engine::Context's system, ended with the context.
struct Installation {
    std::unique_ptr<AudioSystem> system;
};

// Returns the owning slot by reference, so Install and Uninstall can fill and empty it.
std::unique_ptr<AudioSystem>& Installed() { return engine::Context::Current().Get<Installation>().system; }

ALCdevice* Device(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* AlContext(void* context) { return static_cast<ALCcontext*>(context); }

// These are shared by the whole process and filled by FindLoopback; RenderLoopback uses the last
// one only after Open has succeeded with the loopback backend.
LPALCLOOPBACKOPENDEVICESOFT g_LoopbackOpen = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT g_LoopbackSupported = nullptr;
LPALCRENDERSAMPLESSOFT g_LoopbackRender = nullptr;

bool FindLoopback() {
    if (g_LoopbackRender) return true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    g_LoopbackOpen =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    g_LoopbackSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    g_LoopbackRender = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return g_LoopbackOpen && g_LoopbackSupported && g_LoopbackRender;
}

// ALSA's error handler type (alsa/error.h); alsa-lib is not linked, so it is spelled here.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card OpenAL Soft and alsa-lib each print their own lines on every start; our
// one warning says what matters. OpenAL Soft reads ALSOFT_LOGLEVEL at its first call. alsa-lib,
// which OpenAL Soft loads itself, takes an error handler; loading it here first reaches the same
// process-wide library, and it stays loaded so the handler stays set. Someone who sets
// ALSOFT_LOGLEVEL is diagnosing sound, so both libraries then keep their say.
void QuietSoundLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaError);
}

// Our frame is left-handed (x right, y up, z forward); OpenAL's is right-handed with the
// listener looking down -z. This is the only place that converts between them.
void SetPosition(ALuint source, Vec3 listenerSpace) {
    alSource3f(source, AL_POSITION, listenerSpace.x, listenerSpace.y, -listenerSpace.z);
}

// Where a voice is heard from, as a direction in listener space: nowhere (centred) when flat,
// the true direction when fully placed, and between the two a direction turned from straight
// ahead towards the true one.
Vec3 PanDirection(Vec3 local, float blend) {
    // A zero vector puts the source on the listener itself, which OpenAL plays without panning. It
    // also avoids normalising a zero length when the source stands where the listener does.
    if (blend <= 0.0f || local.IsZero()) return {};
    // With blend 0.5 and a source directly to the right, the mix is (0.5, 0, 0.5), 45 degrees to
    // the right. Directly behind at 0.5 the two halves cancel, and the voice is centred.
    const Vec3 mixed = Vec3::Forward() * (1.0f - blend) + local.Normalized() * blend;
    return mixed.IsZero() ? Vec3() : mixed.Normalized();
}

// Full volume up to `minDistance`, then min / distance, constant beyond `maxDistance`.
float Attenuation(float distance, float minDistance, float maxDistance) {
    // The small floor keeps the division defined when minDistance is 0. With 1 and 500, a distance
    // of 4 gives 0.25, and 1000 is clamped to 500 and gives 0.002. A maximum below the minimum is
    // raised to it, which gives 1 at any distance.
    const float lo = std::max(minDistance, 1e-4f);
    return lo / std::clamp(distance, lo, std::max(maxDistance, lo));
}

}  // namespace

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() { Close(); }

void AudioSystem::Install(const AudioConfig& config) {
    RegisterAudioTypes();
    // The previous system has to go first, since its Close stops the voices and clears the m_Voice
    // index of each source that was playing its clip.
    Uninstall();
    AudioListener::SetVolume(1.0f);
    // OpenAL chooses its backends at its first call; this keeps it off the sound card.
    if (config.backend != AudioBackendKind::Device) setenv("ALSOFT_DRIVERS", "null", 1);
    auto system = std::make_unique<AudioSystem>();
    // At least one voice exists whatever the configuration says. The pool must have its size
    // before Open, which creates one OpenAL source per slot.
    system->m_Voices.resize(static_cast<size_t>(std::max(config.voices, 1)));
    system->m_Uploaded.reserve(64);
    // The result is not needed: after a failure m_Device stays null and the system keeps time
    // silently.
    system->Open(config);
    // Moving the unique_ptr afterwards does not move the object, so the pointer registered here
    // stays valid.
    Runtime::AddSystem(system.get());
    Installed() = std::move(system);
}

void AudioSystem::Uninstall() {
    auto& system = Installed();
    if (!system) return;
    // Unregistering comes before the reset, so the runtime is not left holding a pointer to a
    // destroyed system.
    Runtime::RemoveSystem(system.get());
    // The destructor calls Close again; by then no voice is active and m_Device is null, so the
    // second call finds nothing to release.
    system->Close();
    system.reset();
}

bool AudioSystem::IsInstalled() { return Installed() != nullptr; }
AudioSystem* AudioSystem::Get() { return Installed().get(); }

bool AudioSystem::Open(const AudioConfig& config) {
    if (config.backend == AudioBackendKind::Null) return false;
    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    if (config.backend == AudioBackendKind::Loopback) {
        if (!FindLoopback()) {
            Log::Warning("Audio: the loopback device is not available; playing without sound.");
            return false;
        }
        device = g_LoopbackOpen(nullptr);
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, config.loopbackRate, ALC_HRTF_SOFT, ALC_FALSE};
        // The format is checked before a context is made, and an unsupported one is turned into a
        // null device so that it shares the failure path below.
        if (device && !g_LoopbackSupported(device, config.loopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            alcCloseDevice(device);
            device = nullptr;
        }
    } else {
        QuietSoundLibraries();
        device = alcOpenDevice(config.deviceName.empty() ? nullptr : config.deviceName.c_str());
    }
    if (!device) {
        Log::Warning("Audio: the sound device '{0}' could not be opened; playing without sound.",
                     config.deviceName.empty() ? std::string("default") : config.deviceName);
        return false;
    }
    // OpenAL reads the attribute list up to a zero; for a real device the list is nothing but this
    // terminator.
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    // The context must be current before any al call below, as those act on the current context.
    // On failure the context is destroyed before its device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Audio: the sound device opened but refused a context; playing without sound.");
        return false;
    }
    m_Device = device;
    m_Context = context;
    m_Loopback = config.backend == AudioBackendKind::Loopback;
    // Distance fall-off and placement are worked out here (they blend with the spatial blend),
    // so every source sits relative to a fixed listener and OpenAL only pans.
    alDistanceModel(AL_NONE);
    for (Voice& voice : m_Voices) {
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            // The slot stays in the pool without a source, and FreeVoice passes over it while the
            // device is open.
            voice.source = 0;
            continue;
        }
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    return true;
}

void AudioSystem::Close() {
    for (Voice& voice : m_Voices) {
        // This runs first, while the context still exists, because Release stops the source and
        // detaches its buffer.
        if (voice.active) Release(voice);
    }
    if (m_Device) {
        // The order matters to OpenAL: a buffer still attached to a source cannot be deleted, and
        // a context must be released before its device closes.
        for (Voice& voice : m_Voices) {
            if (voice.source) alDeleteSources(1, &voice.source);
            voice.source = 0;
        }
        for (AudioClip* clip : m_Uploaded) {
            alDeleteBuffers(1, &clip->m_Buffer);
            // Clips outlive the system, so a zero here makes the next system upload them again
            // instead of reusing a handle from the closed device.
            clip->m_Buffer = 0;
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AlContext(m_Context));
        alcCloseDevice(Device(m_Device));
    }
    m_Uploaded.clear();
    m_Device = nullptr;
    m_Context = nullptr;
}

int AudioSystem::GetActiveVoiceCount() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.active; }));
}

// The buffer must hold 2 * frames floats, left and right interleaved. Without a loopback device it
// is filled with silence and the result is false; for zero or negative frames it is left
// untouched.
bool AudioSystem::RenderLoopback(float* stereo, int frames) {
    if (!m_Loopback || !m_Device || frames <= 0) {
        if (frames > 0) std::memset(stereo, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
        return false;
    }
    g_LoopbackRender(Device(m_Device), stereo, frames);
    return true;
}

int AudioSystem::FreeVoice() {
    for (size_t i = 0; i < m_Voices.size(); ++i) {
        // With a device a slot also needs its source; in silent running the source is not looked
        // at, since none was created.
        if (!m_Voices[i].active && (!m_Device || m_Voices[i].source)) return static_cast<int>(i);
    }
    // The warning is given once, so a busy scene does not log a line for each dropped sound.
    if (!m_WarnedFull) {
        m_WarnedFull = true;
        Log::Warning("Audio: all {0} voices are playing; further sounds are dropped until one ends.", m_Voices.size());
    }
    return -1;
}

bool AudioSystem::Upload(AudioClip* clip) {
    // A nonzero handle means the clip is already on the device, so further plays share one buffer.
    if (clip->m_Buffer) return true;
    // OpenAL keeps an earlier error until it is read; reading it here makes the check below speak
    // for this upload alone.
    alGetError();
    alGenBuffers(1, &clip->m_Buffer);
    const ALenum format = clip->GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto data = clip->GetData();
    alBufferData(clip->m_Buffer, format, data.data(), static_cast<ALsizei>(data.size_bytes()), clip->GetFrequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &clip->m_Buffer);
        clip->m_Buffer = 0;
        Log::Error(clip, "Audio: the clip '{0}' could not be handed to the sound device.", clip->GetName());
        return false;
    }
    // Close and ReleaseClip use this list to find the buffers they must delete or forget.
    m_Uploaded.push_back(clip);
    return true;
}

// Returns the slot index, or -1 when there is no clip, it is empty, its upload fails or the pool
// is full. The main flag marks the owner's own clip, the one voice whose index the owner keeps and
// the one that may loop.
int AudioSystem::StartVoice(AudioClip* clip, AudioSource* owner, bool main, float volumeScale, Vec3 point,
                            float startTime) {
    // Refusing empty clips also keeps the length passed to fmod in Ended above zero.
    if (!clip || clip->GetSamples() == 0) return -1;
    if (m_Device && !Upload(clip)) return -1;
    const int index = FreeVoice();
    if (index < 0) return -1;
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    voice.active = true;
    voice.paused = false;
    voice.main = main;
    voice.owner = owner;
    voice.clip = clip;
    voice.volumeScale = volumeScale;
    voice.point = point;
    voice.cursor = std::clamp(static_cast<double>(startTime), 0.0, static_cast<double>(clip->GetLength()));
    if (main && owner) owner->m_Voice = index;
    if (m_Device) {
        // The buffer goes on before the offset, which is a position within it.
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(clip->m_Buffer));
        alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(voice.cursor));
    }
    const AudioListener* listener = AudioListener::Current();
    const Transform* ears = listener ? listener->GetTransform() : nullptr;
    // Applied before playing starts, so the first samples already have the right gain, pitch and
    // direction instead of those left by the slot's previous sound.
    Apply(voice, ears ? ears->GetPosition() : Vec3(), ears ? ears->GetRotation() : Quat::Identity(),
          AudioListener::GetVolume());
    if (m_Device) alSourcePlay(voice.source);
    return index;
}

void AudioSystem::Release(Voice& voice) {
    if (m_Device && voice.source) {
        alSourceStop(voice.source);
        // Detaching lets the buffer be deleted later; the source has to be stopped first, since
        // OpenAL refuses to change the buffer of a playing or paused one.
        alSourcei(voice.source, AL_BUFFER, 0);
    }
    // Cleared before the slot is reset, so the owner cannot go on steering a slot that another
    // sound takes over.
    if (voice.main && voice.owner) voice.owner->m_Voice = -1;
    // The OpenAL source belongs to the slot, not to the sound, and is carried over the reset for
    // the next voice.
    const uint32_t source = voice.source;
    voice = Voice();
    voice.source = source;
}

void AudioSystem::StopVoice(int index) {
    // Sources pass their m_Voice unchecked, so -1 for no voice is expected and ignored.
    if (index < 0 || index >= static_cast<int>(m_Voices.size())) return;
    if (m_Voices[static_cast<size_t>(index)].active) Release(m_Voices[static_cast<size_t>(index)]);
}

void AudioSystem::StopVoicesOf(const AudioSource* owner) {
    for (Voice& voice : m_Voices) {
        if (voice.active && voice.owner == owner) Release(voice);
    }
}

void AudioSystem::PauseVoicesOf(const AudioSource* owner, bool paused) {
    for (Voice& voice : m_Voices) {
        // Voices already in the wanted state are skipped: alSourcePlay on a source that is already
        // playing would start it again from the beginning.
        if (!voice.active || voice.owner != owner || voice.paused == paused) continue;
        voice.paused = paused;
        if (!m_Device) continue;
        if (paused) alSourcePause(voice.source);
        else alSourcePlay(voice.source);
    }
}

bool AudioSystem::IsPlayingAny(const AudioSource* owner) const {
    return std::any_of(m_Voices.begin(), m_Voices.end(),
                       [owner](const Voice& v) { return v.active && !v.paused && v.owner == owner; });
}

float AudioSystem::GetVoiceTime(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Voices.size())) return 0.0f;
    const Voice& voice = m_Voices[static_cast<size_t>(index)];
    if (!voice.active) return 0.0f;
    // The cursor advances only in silent running; with a device OpenAL holds the true position.
    if (!m_Device) return static_cast<float>(voice.cursor);
    ALfloat seconds = 0.0f;
    alGetSourcef(voice.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSystem::SetVoiceTime(int index, float seconds) {
    if (index < 0 || index >= static_cast<int>(m_Voices.size())) return;
    Voice& voice = m_Voices[static_cast<size_t>(index)];
    if (!voice.active) return;
    voice.cursor = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(voice.clip->GetLength()));
    if (m_Device) alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(voice.cursor));
}

void AudioSystem::ReleaseClip(AudioClip* clip) {
    for (Voice& voice : m_Voices) {
        // Each release detaches the buffer from its source, without which the deletion below would
        // be refused.
        if (voice.active && voice.clip == clip) Release(voice);
    }
    if (clip->m_Buffer && m_Device) alDeleteBuffers(1, &clip->m_Buffer);
    clip->m_Buffer = 0;
    std::erase(m_Uploaded, clip);
}

// Unscaled time keeps silent playback in step with real time when the game is slowed or stopped.
void AudioSystem::Render() { Update(Time::unscaledDeltaTime()); }

void AudioSystem::Update(float realSeconds) {
    // The listener's pose is read once and shared by all voices of this update; with no listener
    // it is the origin, unrotated.
    const AudioListener* listener = AudioListener::Current();
    const Transform* ears = listener ? listener->GetTransform() : nullptr;
    const Vec3 position = ears ? ears->GetPosition() : Vec3();
    const Quat rotation = ears ? ears->GetRotation() : Quat::Identity();
    const float volume = AudioListener::GetVolume();
    for (Voice& voice : m_Voices) {
        if (!voice.active) continue;
        if (Ended(voice, realSeconds)) {
            Release(voice);
            continue;
        }
        Apply(voice, position, rotation, volume);
    }
}

// Without a device this also advances the voice's clock, so it must run just once per voice and
// update.
bool AudioSystem::Ended(Voice& voice, float realSeconds) const {
    if (voice.paused) return false;
    const bool loop = voice.main && voice.owner && voice.owner->m_Loop;
    if (m_Device) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // A looping source does not reach this state by itself, so the loop flag matters only to
        // the silent clock below.
        return state == AL_STOPPED;
    }
    const float pitch = voice.owner ? voice.owner->m_Pitch : 1.0f;
    const double length = voice.clip->GetLength();
    voice.cursor += static_cast<double>(realSeconds) * pitch;
    if (voice.cursor < length) return false;
    if (!loop) return true;
    // The overshoot is kept so that loops do not drift: in a 2 s clip, 1.9 s plus a 0.2 s step
    // gives 2.1 and wraps to 0.1.
    voice.cursor = std::fmod(voice.cursor, length);
    return false;
}

void AudioSystem::Apply(Voice& voice, Vec3 listenerPosition, Quat listenerRotation, float listenerVolume) {
    if (!m_Device) return;  // nothing to hear; time is kept in Ended
    // These values stand for voices without an owner, as PlayClipAtPoint starts them: fully
    // placed, at normal pitch, not looping.
    float volume = voice.volumeScale, pitch = 1.0f, blend = 1.0f, minDistance = 1.0f, maxDistance = 500.0f;
    bool loop = false;
    Vec3 position = voice.point;
    if (const AudioSource* owner = voice.owner) {
        volume *= owner->m_Mute ? 0.0f : owner->m_Volume;
        if (const AudioMixerGroup* group = owner->m_OutputAudioMixerGroup.Get()) volume *= group->GetChainGain();
        pitch = owner->m_Pitch;
        blend = owner->m_SpatialBlend;
        minDistance = owner->m_MinDistance;
        maxDistance = owner->m_MaxDistance;
        loop = voice.main && owner->m_Loop;
        position = owner->GetTransform()->GetPosition();
    }
    // Undoing the listener's rotation gives the offset as the listener sees it: for one at the
    // origin facing +X, a source at (3, 0, 0) becomes (0, 0, 3), straight ahead.
    const Vec3 local = Quat::Inverse(listenerRotation) * (position - listenerPosition);
    const float attenuation = Attenuation(local.Magnitude(), minDistance, maxDistance);
    // The blend moves the fall-off between none and full: an attenuation of 0.25 at blend 0.5
    // gives 1 - 0.75 * 0.5 = 0.625.
    const float gain = volume * listenerVolume * (1.0f + (attenuation - 1.0f) * blend);
    alSourcef(voice.source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(voice.source, AL_PITCH, pitch);
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    SetPosition(voice.source, PanDirection(local, blend));
}

}  // namespace engine
