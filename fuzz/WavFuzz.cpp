// The WAV reader: one input is one file's bytes, read into a clip as a sound file named in content
// is read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const std::unique_ptr<engine::AudioClip> clip =
        engine::AudioClip::FromWav("sounds/FuzzInput.wav", std::span<const uint8_t>(data, size), problem);
    if (clip) {
        // What a source asks of the clip it plays.
        volatile float length = clip->GetLength();
        volatile int samples = clip->GetSamples();
        (void)length;
        (void)samples;
    }
    return 0;
}
