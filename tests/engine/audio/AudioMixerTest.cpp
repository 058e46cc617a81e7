/*
 * Checks the volume arithmetic of mixer groups and the named parameters through which a mixer
 * reaches them. A group's chain gain is its own gain times those of its parents, with volumes
 * given in decibels. The first tests link groups by hand, and the last loads a mixer and its
 * groups from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/ScratchFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"

using engine::AudioMixer;
using engine::AudioMixerGroup;

namespace {

TEST(AudioMixer, GroupGainMultipliesUpTheChain) {
    struct Case {
        float master, music;
        float expected;
    };
    // Gain is 10^(dB / 20), so -20 over -20 gives 0.1 * 0.1 = 0.01, and 6.0206 dB doubles what
    // -6.0206 dB halves. At -80 dB a group is silent, while -79.9 still gives about 0.0001. NaN
    // counts as silence too.
    const Case cases[] = {
        {0, 0, 1.0f},
        {-20, 0, 0.1f},
        {-20, -20, 0.01f},
        {-6.0206f, 6.0206f, 1.0f},
        {0, -79.9f, std::pow(10.0f, -79.9f / 20.0f)},
        {0, -80, 0.0f},
        {-200, 40, 0.0f},
        {0, NAN, 0.0f},
    };
    AudioMixerGroup master, music;
    music.SetParent(&master);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " dB > " << c.music << " dB");
        master.SetVolume(c.master);
        music.SetVolume(c.music);
        // The tolerance is relative, with a floor of 1e-7 so that rows expecting zero have some
        // room. That still tells -79.9 dB from silence.
        EXPECT_NEAR(music.GetChainGain(), c.expected, 1e-4f * std::max(c.expected, 1e-3f));
    }
}

TEST(AudioMixer, LoopedParentsStopAtTheDepthLimit) {
    AudioMixerGroup a, b;
    a.SetParent(&b);
    b.SetParent(&a);
    a.SetVolume(-1);
    b.SetVolume(-1);
    // Each group visited adds -1 dB, so the walk round the loop ends after MaxDepth groups.
    EXPECT_NEAR(a.GetChainGain(), std::pow(10.0f, -AudioMixerGroup::MaxDepth / 20.0f), 1e-5f);
}

TEST(AudioMixer, ExposedParametersSetAndReadTheirGroupVolumes) {
    testsupport::ScratchFolder folder("audio");
    folder.Write("audio/Master.json", R"({"kind": "asset", "type": "AudioMixerGroup", "name": "Master"})");
    folder.Write("audio/Music.json", R"({"kind": "asset", "type": "AudioMixerGroup", "name": "Music",
        "fields": {"m_Parent": {"asset": "audio/Master.json"}, "m_Volume": -10}})");
    folder.Write("audio/Mixer.json", R"({"kind": "asset", "type": "AudioMixer", "name": "Mixer", "fields": {
        "m_Groups": [{"asset": "audio/Master.json"}, {"asset": "audio/Music.json"}],
        "m_ExposedParameters": [{"m_Name": "Music", "m_Group": {"asset": "audio/Music.json"}},
                                {"m_Name": "Dangling", "m_Group": null}]}})");
    engine::RegisterAudioTypes();
    engine::Content::Initialize(folder.Path());
    engine::LogCapture log;
    auto* mixer = engine::Content::LoadAsset<AudioMixer>("audio/Mixer.json");
    ASSERT_TRUE(mixer);
    // A parameter without a group is reported once, and the mixer still loads with its other
    // parameters usable.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Dangling"), 1u);
    AudioMixerGroup* music = mixer->FindGroup("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->GetParent(), mixer->FindGroup("Master"));

    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -10.0f);
    EXPECT_TRUE(mixer->SetFloat("Music", -20.0f));
    EXPECT_NEAR(music->GetChainGain(), 0.1f, 1e-6f);
    EXPECT_TRUE(mixer->GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -20.0f);

    // A value no group has, to show that a failed GetFloat leaves its output alone.
    db = 5;
    EXPECT_FALSE(mixer->SetFloat("Sound", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Dangling", db));
    EXPECT_FLOAT_EQ(db, 5.0f);
    engine::Content::Shutdown();
}

}  // namespace
