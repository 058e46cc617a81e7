#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A sound held in memory as 16-bit PCM, mono or stereo (interleaved), at its own sample rate.
// Content names one by its file, {"asset": "sounds/Shot.wav"}; code and tests may build one from
// samples. Only mono clips are placed in 3D; a stereo clip always plays as it is.
class AudioClip final : public Asset {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A RIFF/WAVE file with 8- or 16-bit integer PCM (plain or extensible format tag), one or
    // two channels, any rate. nullptr, with `problem` saying what was expected, otherwise.
    static std::unique_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes, std::string& problem);
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string& problem);

    int GetChannels() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    // Sample frames (one sample per channel each).
    int GetSamples() const { return static_cast<int>(m_Data.size()) / m_Channels; }
    float GetLength() const { return static_cast<float>(GetSamples()) / static_cast<float>(m_Frequency); }
    std::span<const int16_t> GetData() const { return m_Data; }

private:
    friend class AudioSystem;

    int m_Channels;
    int m_Frequency;
    std::vector<int16_t> m_Data;
    uint32_t m_Buffer = 0;  // the device's copy, made by the audio system on first play
};

}  // namespace engine
