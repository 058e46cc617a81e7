#pragma once

namespace engine {

// Makes the audio components (AudioSource, AudioListener) and assets (AudioMixer,
// AudioMixerGroup) content types, and lets the content store read ".wav" files as AudioClips.
// Safe to call more than once.
void RegisterAudioTypes();

}  // namespace engine
