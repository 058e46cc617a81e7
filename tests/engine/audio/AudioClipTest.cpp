/*
 * Builds WAV files in memory and checks how AudioClip parses them, first directly through FromWav
 * and then through the content system. The byte helpers nest: Put16 and Put32 write numbers,
 * PutChunk frames a body, and Wav joins chunks into a whole file. The parser tests compare decoded
 * samples or a fragment of the problem text. The content tests write one good and one bad file to
 * a scratch folder and check sharing, error counts and validation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/ScratchFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using engine::AudioClip;

namespace {

using Bytes = std::vector<uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is stored as 34 12. The
// narrowing casts drop the higher bits.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// The low half goes first, which keeps all four bytes little-endian.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Byte by byte: g++ 12 at -O2 misreads a ranged insert into an empty vector as an overflow.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// The stored length is that of the body alone. RIFF chunks start on even offsets, so an odd body
// gets a zero byte that the length leaves out: three bytes are stored as length 3 and take four.
void PutChunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}
// The body of a format chunk: 16 bytes in the plain form, 40 in the extensible one. Values are
// written unchecked, so tests can ask for formats the parser must refuse.
Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false) {
    Bytes f;
    Put16(f, extensible ? 0xFFFE : tag);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second, then bytes per sample frame: 48000 Hz 16-bit stereo gives 192000 and 4.
    Put32(f, rate * channels * bits / 8);
    Put16(f, uint16_t(channels * bits / 8));
    Put16(f, bits);
    if (extensible) {
        // The extension's size in bytes: 2 for the valid bits, 4 for the speaker mask and 16 for
        // the GUID.
        Put16(f, 22);
        Put16(f, bits);
        // The speaker mask: front left and front right (1 + 2) for stereo, front centre (4) for
        // mono.
        Put32(f, channels == 2 ? 3 : 4);
        Put16(f, tag);  // the sub-format GUID begins with the format tag
        f.insert(f.end(), 14, 0);
    }
    return f;
}
// Chunks are written in the order given and none is added, so a test can leave one out or put
// another before the data.
Bytes Wav(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const auto& [tag, chunk] : chunks) PutChunk(body, tag, chunk);
    Bytes file;
    PutTag(file, "RIFF");
    // The RIFF size counts everything after itself, "WAVE" included. Four 16-bit mono samples give
    // 4 + 24 + 16 = 44, in a file of 52 bytes.
    Put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}
Bytes Samples16(std::initializer_list<int16_t> values) {
    Bytes b;
    for (int16_t v : values) Put16(b, uint16_t(v));
    return b;
}

TEST(AudioClipWav, ReadsPcmFiles) {
    struct Case {
        const char* name;
        Bytes file;
        int channels, rate;
        std::vector<int16_t> samples;
    };
    // The samples expected are always 16-bit. An 8-bit value v becomes (v - 128) * 256, so 255
    // gives 32512 and 0 gives -32768. In the torn case three samples make one whole stereo frame
    // and a half, and the half is left out.
    const Case cases[] = {
        {"16-bit mono", Wav({{"fmt ", Format(1, 1, 22050, 16)}, {"data", Samples16({0, 32767, -32768, -1})}}), 1, 22050,
         {0, 32767, -32768, -1}},
        {"8-bit mono, unsigned around 128", Wav({{"fmt ", Format(1, 1, 8000, 8)}, {"data", {128, 255, 0}}}), 1, 8000,
         {0, 32512, -32768}},
        {"16-bit stereo, interleaved", Wav({{"fmt ", Format(1, 2, 48000, 16)}, {"data", Samples16({1, -1, 2, -2})}}), 2,
         48000, {1, -1, 2, -2}},
        {"extensible format tag", Wav({{"fmt ", Format(1, 1, 44100, 16, true)}, {"data", Samples16({7})}}), 1, 44100,
         {7}},
        {"odd-sized chunk before the data is padded",
         Wav({{"fmt ", Format(1, 1, 11025, 16)}, {"LIST", {1, 2, 3}}, {"data", Samples16({5, 6})}}), 1, 11025, {5, 6}},
        {"a torn last stereo frame is dropped",
         Wav({{"fmt ", Format(1, 2, 44100, 16)}, {"data", Samples16({1, 2, 3})}}), 2, 44100, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        auto clip = AudioClip::FromWav("Clip", c.file, problem);
        ASSERT_TRUE(clip) << problem;
        EXPECT_EQ(clip->GetChannels(), c.channels);
        EXPECT_EQ(clip->GetFrequency(), c.rate);
        EXPECT_EQ(std::vector<int16_t>(clip->GetData().begin(), clip->GetData().end()), c.samples);
        // Length counts frames, not samples: the four stereo values are two frames, so 2 / 48000
        // s.
        EXPECT_FLOAT_EQ(clip->GetLength(), float(c.samples.size() / c.channels) / float(c.rate));
    }
}

TEST(AudioClipWav, RefusesWhatItCannotPlay) {
    Bytes truncated = Wav({{"fmt ", Format(1, 1, 22050, 16)}, {"data", Samples16({1, 2, 3, 4})}});
    // The data chunk comes last and still claims 8 bytes, but only 5 are left.
    truncated.resize(truncated.size() - 3);
    struct Case {
        const char* name;
        Bytes file;
        const char* expected;
    };
    // Each row breaks one thing and names a fragment the problem text must contain, so a file
    // refused for another reason fails the test. The last row's data is not empty: its 2 bytes are
    // less than one 4-byte stereo frame.
    const Case cases[] = {
        {"not a RIFF file", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "RIFF/WAVE"},
        {"empty", Bytes{}, "RIFF/WAVE"},
        {"no format chunk", Wav({{"data", Samples16({1})}}), "format chunk before the data"},
        {"no data chunk", Wav({{"fmt ", Format(1, 1, 22050, 16)}}), "data chunk"},
        {"float samples", Wav({{"fmt ", Format(3, 1, 22050, 32)}, {"data", Samples16({1, 2})}}), "format 3"},
        {"24-bit", Wav({{"fmt ", Format(1, 1, 22050, 24)}, {"data", Samples16({1, 2, 3})}}), "8 or 16 bits"},
        {"three channels", Wav({{"fmt ", Format(1, 3, 22050, 16)}, {"data", Samples16({1, 2, 3})}}), "1 or 2 channels"},
        {"rate 0", Wav({{"fmt ", Format(1, 1, 0, 16)}, {"data", Samples16({1})}}), "sample rate"},
        {"short format chunk", Wav({{"fmt ", Bytes(10, 0)}, {"data", Samples16({1})}}), "at least 16 bytes"},
        {"chunk longer than the file", truncated, "file ending first"},
        {"empty data", Wav({{"fmt ", Format(1, 2, 22050, 16)}, {"data", Samples16({1})}}), "at least one sample frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(AudioClip::FromWav("Clip", c.file, problem));
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
}

// Gives each test a fresh content root with a good sound, a bad one and a prefab pointing at each.
// The folder is a member, so it is still there when TearDown shuts the content down.
class AudioClipContent : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        const Bytes good = Wav({{"fmt ", Format(1, 1, 22050, 16)}, {"data", Samples16({1, 2, 3, 4})}});
        WriteBytes("sounds/Good.wav", good);
        WriteBytes("sounds/Bad.wav", Bytes{'n', 'o', 'p', 'e'});
        m_Folder.Write("prefabs/Speaker.json", R"({"kind": "prefab", "root": {"name": "Speaker", "components": [
            {"type": "AudioSource", "fields": {"m_Clip": {"asset": "sounds/Good.wav"}, "m_Volume": 0.5,
                                               "m_PlayOnAwake": false, "m_SpatialBlend": 1}}]}})");
        m_Folder.Write("prefabs/Broken.json", R"({"kind": "prefab", "root": {"name": "Broken", "components": [
            {"type": "AudioSource", "fields": {"m_Clip": {"asset": "sounds/Bad.wav"}}}]}})");
        engine::Content::Initialize(m_Folder.Path());
    }
    void TearDown() override { engine::Content::Shutdown(); }

    void WriteBytes(const std::string& relative, const Bytes& bytes) {
        // An ofstream does not create missing folders, so the scratch folder writes an empty file
        // first and the stream then replaces its contents. Binary mode keeps bytes equal to a
        // newline from being translated on Windows.
        m_Folder.Write(relative, "");
        std::ofstream(m_Folder.Path() + "/" + relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    testsupport::ScratchFolder m_Folder{"audio"};
};

TEST_F(AudioClipContent, ClipFieldReadsAWavFileOnce) {
    engine::LogCapture log;
    engine::GameObject* root = engine::Content::LoadPrefab("prefabs/Speaker.json");
    ASSERT_TRUE(root);
    auto* source = root->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source && source->GetClip());
    EXPECT_EQ(source->GetClip()->GetName(), "Good");
    EXPECT_EQ(source->GetClip()->GetSamples(), 4);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(source->GetSpatialBlend(), 1.0f);
    // Loading the path directly gives the same object as the prefab's field, so the samples are
    // held once.
    EXPECT_EQ(engine::Content::LoadAsset<AudioClip>("sounds/Good.wav"), source->GetClip());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A clip that can't be read leaves the field empty but does not stop the prefab from loading.
TEST_F(AudioClipContent, BadWavIsOneErrorNamingTheFileAndNoClip) {
    engine::LogCapture log;
    engine::GameObject* root = engine::Content::LoadPrefab("prefabs/Broken.json");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->GetComponent<engine::AudioSource>()->GetClip());
    EXPECT_FALSE(engine::Content::LoadAsset("sounds/Bad.wav"));  // remembered as bad, not reported again
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "sounds/Bad.wav"), 1u);
}

TEST_F(AudioClipContent, ListingAndValidationReadWavFiles) {
    engine::LogCapture log;
    const std::vector<engine::Asset*> sounds = engine::Content::AssetsIn("sounds");
    // Bad.wav lies in the same folder but yields no asset, so only the good clip is listed.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(dynamic_cast<AudioClip*>(sounds[0]));
    log.Clear();
    // Starting the content again forgets the failure remembered from the listing, so validation
    // meets Bad.wav afresh and the cleared log can count it.
    engine::Content::Initialize(m_Folder.Path());
    // Bad.wav once, however many files point at it.
    EXPECT_EQ(engine::Content::ValidateAll(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "sounds/Bad.wav"), 1u);
}

}  // namespace
