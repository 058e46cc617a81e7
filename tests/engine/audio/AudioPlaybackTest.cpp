/*
 * Plays generated tones through a small world and judges them by the left and right levels heard,
 * the number of active voices and each source's own clock. Where a level is compared after a
 * change, an earlier Listen is thrown away so the gains can settle. Listening also moves playback
 * on, so the seconds passed to it decide which sounds have ended. Clips are declared before the
 * world and so outlive it, except where a test destroys one on purpose. Time scale and listener
 * volume are set through static calls, and the tests that change them leave them at 1.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using audiotest::AudioWorld;
using audiotest::Levels;
using engine::AudioSource;
using engine::Vec3;

namespace {

TEST(AudioPlayback, PlacedSourceIsLouderOnItsSideAndFlatSourceIsCentred) {
    struct Case {
        const char* name;
        Vec3 position;
        float blend;
        Vec3 listenerEuler;
        int expectedSide;  // +1 right louder, -1 left louder, 0 equal
    };
    const Case cases[] = {
        {"right, placed", {5, 0, 0}, 1.0f, {}, +1},
        {"left, placed", {-5, 0, 0}, 1.0f, {}, -1},
        {"right, flat", {5, 0, 0}, 0.0f, {}, 0},
        {"ahead, placed", {0, 0, 5}, 1.0f, {}, 0},
        // The listener turned 90 degrees to the right: a source ahead of the world is now on its left.
        {"ahead of a listener turned right", {0, 0, 5}, 1.0f, {0, 90, 0}, -1},
    };
    auto clip = audiotest::Tone(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld audio;
        audio.Listener()->GetTransform()->SetEulerAngles(c.listenerEuler);
        AudioSource* source = audio.Source(clip.get(), c.position, c.blend);
        source->Play();
        audio.Listen();  // let the gains settle
        const Levels levels = audio.Listen();
        // Without this, silence would pass the test for equal sides.
        ASSERT_GT(levels.Sum(), 0.01);
        if (c.expectedSide == 0) {
            EXPECT_NEAR(levels.left, levels.right, 0.02 * levels.Sum());
        } else {
            // Near is the ear expected to be louder, which lets one check serve both sides.
            const double near = c.expectedSide > 0 ? levels.right : levels.left;
            const double far = c.expectedSide > 0 ? levels.left : levels.right;
            EXPECT_GT(near, 1.5 * far);
        }
    }
}

TEST(AudioPlayback, SourceFollowsItsTransformAndFadesWithDistance) {
    auto clip = audiotest::Tone(2.0f);
    AudioWorld audio;
    AudioSource* source = audio.Source(clip.get(), {-3, 0, 0}, 1.0f);
    // Both distances measured, 3 and 6, lie beyond the minimum distance, where the level falls as
    // one over the distance.
    source->SetMinDistance(1.0f);
    source->Play();
    audio.Listen();
    const Levels left = audio.Listen();
    source->GetTransform()->SetPosition({3, 0, 0});
    audio.Listen();
    const Levels right = audio.Listen();
    EXPECT_GT(left.left, left.right);
    EXPECT_GT(right.right, right.left);
    source->GetTransform()->SetPosition({6, 0, 0});  // twice as far: half the amplitude
    audio.Listen();
    const Levels far = audio.Listen();
    EXPECT_NEAR(far.Sum() / right.Sum(), 0.5, 0.03);
}

TEST(AudioPlayback, GainIsVolumeTimesGroupChainTimesListenerVolume) {
    engine::AudioMixerGroup master, sound;
    sound.SetParent(&master);
    auto clip = audiotest::Tone(3.0f);
    AudioWorld audio;
    AudioSource* source = audio.Source(clip.get());
    source->Play();
    audio.Listen();
    // Measured with no group and before any volume is changed. The rows below are ratios to it, so
    // the test does not depend on the tone's own loudness.
    const double reference = audio.Listen().Sum();
    ASSERT_GT(reference, 0.01);

    struct Case {
        float masterDb, soundDb, sourceVolume, listenerVolume;
        double expected;
    };
    // Each factor multiplies the rest: -6.0206 dB is a half, so the fourth row gives 0.5 * 0.5 *
    // 0.5 * 0.5 = 0.0625. One group at -80 dB silences the chain, even with the other raised to 20
    // dB. The last row also leaves the listener volume at 1.
    const Case cases[] = {
        {0, 0, 1, 1, 1.0},
        {-6.0206f, 0, 1, 1, 0.5},
        {-6.0206f, -6.0206f, 1, 1, 0.25},
        {-6.0206f, -6.0206f, 0.5f, 0.5f, 0.0625},
        {6.0206f, -6.0206f, 1, 1, 1.0},
        {0, -80, 1, 1, 0.0},
        {-80, 20, 1, 1, 0.0},
    };
    source->SetOutputAudioMixerGroup(&sound);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.masterDb << " dB > " << c.soundDb << " dB, volume " << c.sourceVolume
                                        << ", listener " << c.listenerVolume);
        master.SetVolume(c.masterDb);
        sound.SetVolume(c.soundDb);
        source->SetVolume(c.sourceVolume);
        engine::AudioListener::SetVolume(c.listenerVolume);
        audio.Listen();
        EXPECT_NEAR(audio.Listen().Sum() / reference, c.expected, 0.01);
    }
}

TEST(AudioPlayback, OneShotPlaysOverTheSourceClip) {
    auto loop = audiotest::Tone(1.0f, 440.0f);
    auto shot = audiotest::Tone(0.5f, 660.0f);
    AudioWorld audio;
    AudioSource* source = audio.Source(loop.get());
    source->SetLoop(true);
    source->Play();
    audio.Listen();
    const double alone = audio.Listen().Sum();
    source->PlayOneShot(shot.get());
    source->PlayOneShot(shot.get(), 0.5f);
    // The loop and each one-shot hold a voice of their own.
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 3);
    audio.Listen(0.05f);
    const double together = audio.Listen(0.1f).Sum();
    EXPECT_GT(together, 1.3 * alone);

    // The one-shots end on their own; the looping clip goes on and Play() does not restart it
    // as a second voice.
    audio.Listen(0.5f);
    // By now 0.65 s have been heard since the one-shots began, more than their 0.5 s.
    audio.World().Step();
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 1);
    source->Play();
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioPlayback, PlaybackKeepsGoingAtTimeScaleZero) {
    auto clip = audiotest::Tone(1.0f);
    AudioWorld audio;
    AudioSource* source = audio.Source(clip.get());
    source->Play();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) EXPECT_GT(audio.Listen(0.1f).Sum(), 0.01) << "frame " << i;
    EXPECT_TRUE(source->isPlaying());
    // Five listens of 0.1 s each. The 0.6 s that follow bring the total to 1.1 s, past the end of
    // the one-second clip.
    EXPECT_NEAR(source->GetTime(), 0.5f, 0.02f);
    audio.Listen(0.6f);
    audio.World().Step();
    EXPECT_FALSE(source->isPlaying());
    // Only EXPECT checks come before this, so the shared time scale is restored even when one
    // fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST(AudioPlayback, PauseStopAndDisableSilenceTheSource) {
    // Both tones last far longer than the test listens, so any silence comes from the calls under
    // test and not from a clip running out.
    auto clip = audiotest::Tone(5.0f);
    auto shot = audiotest::Tone(5.0f, 880.0f);
    AudioWorld audio;
    AudioSource* source = audio.Source(clip.get());
    source->Play();
    source->PlayOneShot(shot.get());
    audio.Listen(0.5f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float pausedAt = source->GetTime();
    audio.Listen(0.02f);  // the mixer's short fade-out
    // The one-shot has to fall silent as well, so Pause holds everything the source plays, not
    // just its clip.
    EXPECT_LT(audio.Listen(0.5f).Sum(), 1e-4);
    EXPECT_NEAR(source->GetTime(), pausedAt, 1e-3);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(audio.Listen(0.1f).Sum(), 0.01);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop gives up the one-shot's voice along with the clip's, at once and without a world step.
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 0);

    source->Play();
    source->PlayOneShot(shot.get());
    // Disabling has the same effect as Stop on both voices.
    source->SetEnabled(false);
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 0);
    audio.Listen(0.02f);
    EXPECT_LT(audio.Listen(0.1f).Sum(), 1e-4);
}

TEST(AudioPlayback, PlayOnAwakeStartsASourceAddedAtRunTime) {
    auto clip = audiotest::Tone(1.0f);
    AudioWorld audio;
    audio.World().Step();
    engine::GameObject* go = audio.World().CreateObject("Late");
    // The object is inactive while the source is added, so the clip is in place before activation
    // starts it. Play is never called here.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(audio.Listen().Sum(), 0.01);
}

TEST(AudioPlayback, ClipAtPointFreesItsVoiceWhenDone) {
    auto clip = audiotest::Tone(0.25f);
    AudioWorld audio;
    // No source is kept by the caller, so the voice count is the only sign of when the sound ends.
    AudioSource::PlayClipAtPoint(clip.get(), {4, 0, 0});
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 1);
    const Levels levels = audio.Listen(0.1f);
    EXPECT_GT(levels.right, 1.5 * levels.left);
    // With the 0.1 s above this makes 0.4 s, past the clip's 0.25 s.
    audio.Listen(0.3f);
    audio.World().Step();
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 0);
}

TEST(AudioPlayback, FullPoolDropsNewSoundsWithOneWarning) {
    auto clip = audiotest::Tone(1.0f);
    engine::LogCapture log;
    // The pool holds four voices. Nothing is rendered between the seven requests, so no voice
    // comes free: four sounds start, three are dropped, and the warning is logged once rather than
    // three times.
    AudioWorld audio(engine::AudioBackendKind::Loopback, {}, 4);
    for (int i = 0; i < 7; ++i) AudioSource::PlayClipAtPoint(clip.get(), {});
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "voices"), 1u);
}

TEST(AudioPlayback, ClipDestroyedWhilePlayingStopsItsVoices) {
    auto clip = audiotest::Tone(1.0f);
    AudioWorld audio;
    AudioSource* source = audio.Source(clip.get());
    source->Play();
    AudioSource::PlayClipAtPoint(clip.get(), {});
    // Destroys the samples while two voices use them. The voices must be gone as soon as this
    // returns, with no world step in between, or mixing could read freed memory.
    clip.reset();
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 0);
    EXPECT_FALSE(source->isPlaying());
    audio.Listen(0.02f);
    EXPECT_LT(audio.Listen().Sum(), 1e-4);
}

// Without a device sources keep time as if they played, so game logic waiting on them works.
TEST(AudioPlayback, MissingDeviceWarnsOnceAndPlaysSilently) {
    auto clip = audiotest::Tone(0.5f);
    // Capturing starts before the world is built, so the warning about the device is caught.
    engine::LogCapture log;
    AudioWorld audio(engine::AudioBackendKind::Device, "No Such Device");
    EXPECT_FALSE(audio.System().HasDevice());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Such Device"));

    AudioSource* source = audio.Source(clip.get());
    source->SetLoop(false);
    source->Play();
    AudioSource::PlayClipAtPoint(clip.get(), {1, 2, 3});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 2);
    engine::Time::SetTimeScale(0.0f);  // real time still runs the clock
    audio.World().StepSeconds(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->GetTime(), 0.25f, 0.02f);
    // The total is now 0.55 s, past the clip's 0.5 s, so both voices end although nothing was ever
    // mixed.
    audio.World().StepSeconds(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.System().GetActiveVoiceCount(), 0);
    engine::Time::SetTimeScale(1.0f);

    // Room for 32 stereo frames. Rendering is refused because this world was not opened for
    // loopback, and the refusal adds no second warning.
    float silence[64];
    EXPECT_FALSE(audio.System().RenderLoopback(silence, 32));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
