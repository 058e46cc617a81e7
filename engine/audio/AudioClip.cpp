/*
 * Turns WAV bytes into a clip of 16-bit samples. LoadWav reads a file and hands its bytes to
 * FromWav, which walks the chunks in file order: ReadFormat has to accept a format chunk before
 * the data chunk is reached, and Decode then converts the samples. The first data chunk ends the
 * walk, so whatever follows it is not looked at. A failure comes back as a null clip with the
 * reason in problem.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted by
// 24 would not fit a signed int.
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

struct WavFormat {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

// Checks a "fmt " chunk; "" when it describes something we play.
std::string ReadFormat(std::span<const uint8_t> chunk, WavFormat& out) {
    if (chunk.size() < 16) return Format("expected a format chunk of at least 16 bytes, found {0}", chunk.size());
    // The fields of out are filled before they are checked, so they count only when the returned
    // text is empty.
    uint16_t tag = Read16(chunk.data());
    out.channels = Read16(chunk.data() + 2);
    out.rate = Read32(chunk.data() + 4);
    out.bits = Read16(chunk.data() + 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size() < 26) return "expected an extensible format chunk of at least 26 bytes, found fewer";
        tag = Read16(chunk.data() + 24);
    }
    if (tag != kFormatPcm) return Format("expected integer PCM (format 1), found format {0}", tag);
    if (out.channels != 1 && out.channels != 2)
        return Format("expected 1 or 2 channels, found {0}", out.channels);
    if (out.bits != 8 && out.bits != 16) return Format("expected 8 or 16 bits per sample, found {0}", out.bits);
    if (out.rate == 0 || out.rate > 384000) return Format("expected a sample rate of 1 to 384000 Hz, found {0}", out.rate);
    return {};
}

std::vector<int16_t> Decode(std::span<const uint8_t> data, const WavFormat& format) {
    const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bits / 8);
    // Dividing before multiplying keeps whole frames only: 7 bytes of 16-bit stereo give 7 / 4 = 1
    // frame, so 2 samples.
    const size_t count = data.size() / frameBytes * format.channels;  // a torn last frame is dropped
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512; 16-bit ones only need their bits read as signed.
        samples[i] = format.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                      : static_cast<int16_t>(Read16(data.data() + 2 * i));
    }
    return samples;
}

}  // namespace

// A channel count other than 2 becomes 1 and a rate of 0 or less becomes 44100, so GetSamples and
// GetLength never divide by zero.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : Asset(std::move(name)), m_Channels(channels == 2 ? 2 : 1), m_Frequency(frequency > 0 ? frequency : 44100),
      m_Data(std::move(samples)) {}

AudioClip::~AudioClip() {
    if (AudioSystem* system = AudioSystem::Get()) system->ReleaseClip(this);
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes, std::string& problem) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        problem = "expected a RIFF/WAVE file, found other data";
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t size = Read32(header + 4);
        const size_t begin = at + 8;
        // The loop condition keeps begin within the file, so this subtraction cannot wrap below
        // zero.
        if (size > bytes.size() - begin) {
            problem = Format("expected a chunk of {0} bytes at offset {1}, found the file ending first", size, at);
            return nullptr;
        }
        const std::span<const uint8_t> chunk = bytes.subspan(begin, size);
        if (Tag(header, "fmt ")) {
            // An accepted format also empties problem, wiping any text the caller left in it.
            problem = ReadFormat(chunk, format);
            if (!problem.empty()) return nullptr;
            haveFormat = true;
        } else if (Tag(header, "data")) {
            if (!haveFormat) {
                problem = "expected the format chunk before the data chunk, found data first";
                return nullptr;
            }
            // ReadFormat lets through only 1 or 2 channels of 8 or 16 bits, so a frame is 1 to 4
            // bytes and Decode never divides by zero.
            if (chunk.size() < static_cast<size_t>(format.channels) * (format.bits / 8)) {
                problem = "expected at least one sample frame, found an empty data chunk";
                return nullptr;
            }
            return std::make_unique<AudioClip>(std::move(name), format.channels, static_cast<int>(format.rate),
                                               Decode(chunk, format));
        }
        // A 5-byte chunk at offset 12 begins at 20 and puts the next header at 26, not 25.
        at = begin + size + (size & 1);  // chunks are padded to an even length
    }
    problem = haveFormat ? "expected a data chunk, found none" : "expected a format chunk, found none";
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "expected a readable file, found none";
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = path;
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    // Only the last dot and what follows are cut: sounds/Shot.wav becomes Shot, and Shot.far.wav
    // becomes Shot.far.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return FromWav(std::move(name), bytes, problem);
}

}  // namespace engine
