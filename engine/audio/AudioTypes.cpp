/*
 * Registers the audio types under the names content refers to them by, and ties the .wav extension
 * to the clip loader.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Reflection.h"

namespace engine {
namespace {

// Returns the clip as a base Asset pointer; `problem` goes straight to LoadWav.
std::unique_ptr<Asset> LoadWavFile(const std::string& fullPath, std::string& problem) {
    return AudioClip::LoadWav(fullPath, problem);
}

}  // namespace

void RegisterAudioTypes() {
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
    RegisterType<AudioMixer>("AudioMixer");
    RegisterType<AudioMixerGroup>("AudioMixerGroup");
    Content::RegisterFileType(".wav", &LoadWavFile);
}

}  // namespace engine
