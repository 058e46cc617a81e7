#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/audio/AudioTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/effects/AudioUtils.h"

using audiotest::AudioWorld;
using engine::AudioSource;
using engine::GameObject;
using Varkon::AudioUtils;

namespace {

// Frames of 1/8 s (fade steps land exactly), a looping source at full volume and the scene's AudioUtils.
struct FadeRig {
    FadeRig() : audio(engine::AudioBackendKind::Null) {
        audio.World().SetFrameTime(0.125f);
        source = audio.Source(clip.get());
        // A looping source does not run out by itself, so when a test finds it silent, the fade
        // has stopped it.
        source->SetLoop(true);
        source->Play();
        utils = audio.World().CreateObject("Audio")->AddComponent<AudioUtils>();
        audio.World().Step();  // so the first fade step has a frame time
    }

    // Declared before the audio world, so it is built first and destroyed last: the source can use
    // the clip for as long as it exists.
    std::unique_ptr<engine::AudioClip> clip = audiotest::Tone(1.0f);
    AudioWorld audio;
    AudioSource* source = nullptr;
    AudioUtils* utils = nullptr;
};

}  // namespace

TEST(AudioUtils, Play2DPlaysOnTheFlatSourceAndNothingWithoutOne) {
    FadeRig rig;
    // Ends the looping voice of the rig, which would otherwise be counted below.
    rig.source->Stop();
    auto shot = audiotest::Tone(0.2f);
    rig.utils->Play2D(shot.get(), 0.5f);
    EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 0);
    rig.utils->SetFlatAudioSource(rig.source);
    rig.utils->Play2D(shot.get(), 0.5f);
    rig.utils->Play2D(shot.get(), 0.5f);
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 2) << "flat sounds overlap";
    engine::Object::DestroyImmediate(rig.source->GetGameObject());
    rig.utils->Play2D(shot.get(), 0.5f);  // a destroyed flat source is no source
    // The two voices went with their source, and the last call added none.
    EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 0);
}

TEST(AudioUtils, CreateAudioSourcePlacesAFlatOrPlacedSourceUnderItsParent) {
    for (bool is2D : {true, false}) {
        SCOPED_TRACE(is2D ? "flat" : "placed");
        FadeRig rig;
        GameObject* host = rig.audio.World().CreateObject("Host");
        // Moved away from the origin so that the offset shows: local (0, 1, 2) under (10, 0, 0)
        // must come out as (10, 1, 2).
        host->GetTransform()->SetPosition({10, 0, 0});
        AudioSource* made = AudioUtils::CreateAudioSource("Gun Audio", host->GetTransform(), {0, 1, 2}, is2D, 0.4f, 3.0f);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetGameObject()->GetName(), "Gun Audio");
        EXPECT_EQ(made->GetTransform()->GetParent(), host->GetTransform());
        EXPECT_EQ(made->GetTransform()->GetPosition(), engine::Vec3(10, 1, 2));
        EXPECT_FLOAT_EQ(made->GetVolume(), 0.4f);
        EXPECT_FLOAT_EQ(made->GetSpatialBlend(), is2D ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(made->GetMinDistance(), 3.0f);
        EXPECT_FALSE(made->isPlaying());

        AudioSource* loose = AudioUtils::CreateAudioSource("Loose", nullptr, {1, 1, 1}, is2D, 1.0f, 1.0f);
        EXPECT_EQ(loose->GetTransform()->GetParent(), nullptr);
        EXPECT_EQ(loose->GetGameObject()->GetScene(), engine::SceneManager::GetActiveScene());
    }
}

TEST(AudioUtils, FadeMovesBySpeedTimesFrameTimeAndStopsOnlyWhenItLandsOnZero) {
    struct Case {
        const char* name;
        float start, target, speed;
        int steps;  // each step is followed by a frame's wait
        float end;
        bool stopped;
    };
    // A step moves the volume by speed times 0.125. "up" goes from 0.2 to 0.7 within the call and
    // to 0.8, not 1.2, in the first frame; the second frame sees the target reached and ends the
    // fade, hence 2. A speed of zero or less sets the target at once and needs no frame.
    const Case cases[] = {
        {"down to silence", 1.0f, 0.0f, 2.0f, 4, 0.0f, true},
        // 0.505 -> 0.005 in one step: within 0.01 of 0, so it ends there, not on 0.
        {"ends near silence", 0.505f, 0.0f, 4.0f, 1, 0.005f, false},
        {"up", 0.2f, 0.8f, 4.0f, 2, 0.8f, false},
        // A source holds at most 1: the fade aims at 1 instead of running for ever.
        {"above the range", 0.5f, 1.5f, 2.0f, 2, 1.0f, false},
        {"no speed jumps", 1.0f, 0.0f, 0.0f, 0, 0.0f, true},
        {"negative speed jumps", 0.3f, 0.6f, -1.0f, 0, 0.6f, false},
        {"already there", 0.5f, 0.505f, 1.0f, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FadeRig rig;
        rig.source->SetVolume(c.start);
        rig.utils->LerpVolumeOverTime(rig.source, c.target, c.speed);
        int frames = 0;
        // The limit keeps a fade that does not end from hanging the test; the count then fails the
        // check below.
        while (rig.utils->IsFading(rig.source) && frames < 50) {
            rig.audio.World().Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.steps);
        EXPECT_NEAR(rig.source->GetVolume(), c.end, 1e-5f);
        EXPECT_EQ(rig.source->isPlaying(), !c.stopped);
        EXPECT_EQ(rig.utils->FadeCount(), 0u) << "a finished fade leaves no entry";
    }
}

// A fade steps by the scaled frame time, as timed sequences wait on the scaled clock: paused, it
// stands still and goes on once the game does.
TEST(AudioUtils, FadeRunsOnTheScaledGameClock) {
    struct ScaleGuard {
        ~ScaleGuard() { engine::Time::SetTimeScale(1.0f); }
    } restore;
    for (float scale : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        FadeRig rig;
        engine::Time::SetTimeScale(scale);
        rig.audio.World().Step();  // a frame of scaled time before the fade's first step
        rig.utils->LerpVolumeOverTime(rig.source, 0.0f, 1.0f);
        rig.audio.World().Step(3);
        // Four steps of 1/8 s each, times the scale, at one volume unit per second.
        EXPECT_NEAR(rig.source->GetVolume(), 1.0f - 0.5f * scale, 1e-5f);
        EXPECT_TRUE(rig.utils->IsFading(rig.source));
        engine::Time::SetTimeScale(1.0f);
        rig.audio.World().Step(10);  // at most 8 steps to silence, then the frame that stops it
        EXPECT_EQ(rig.source->GetVolume(), 0.0f);
        EXPECT_FALSE(rig.source->isPlaying());
    }
}

TEST(AudioUtils, ANewFadeReplacesTheOneRunningOnTheSameSource) {
    FadeRig rig;
    AudioSource* other = rig.audio.Source(rig.clip.get());
    rig.utils->LerpVolumeOverTime(rig.source, 0.0f, 1.0f);
    rig.utils->LerpVolumeOverTime(other, 0.0f, 1.0f);
    rig.audio.World().Step(2);
    EXPECT_EQ(rig.utils->FadeCount(), 2u) << "one fade per source";
    // The first fade made three steps, one in its call and two in the frames: 1 - 3 * 0.125 =
    // 0.625. Had it kept running beside the new one, the two would pull against each other and 1
    // would not be reached.
    rig.utils->LerpVolumeOverTime(rig.source, 1.0f, 1.0f);  // back up, from 0.625
    EXPECT_EQ(rig.utils->FadeCount(), 2u);
    rig.audio.World().Step(3);
    EXPECT_NEAR(rig.source->GetVolume(), 1.0f, 1e-5f) << "only the new fade moves it";
    EXPECT_TRUE(rig.source->isPlaying());
    // One step in its call and five in frames, 1 - 6 * 0.125 = 0.25: replacing the fade on the
    // first source left this one alone.
    EXPECT_EQ(other->GetVolume(), 0.25f);
}

TEST(AudioUtils, ADestroyedSourceEndsItsFadeAndLeavesNoEntry) {
    FadeRig rig;
    // Slow enough to be far from done, at 0.0625 a step, so only the loss of the source can clear
    // the entry.
    rig.utils->LerpVolumeOverTime(rig.source, 0.0f, 0.5f);
    ASSERT_EQ(rig.utils->FadeCount(), 1u);
    engine::Object::Destroy(rig.source->GetGameObject());
    rig.audio.World().Step(2);
    EXPECT_EQ(rig.utils->FadeCount(), 0u);
}

TEST(AudioUtils, FadesOfADeactivatedHelperAreForgottenAtTheNextFade) {
    FadeRig rig;
    AudioSource* other = rig.audio.Source(rig.clip.get());
    rig.utils->LerpVolumeOverTime(rig.source, 0.0f, 0.5f);
    rig.utils->GetGameObject()->SetActive(false);  // stops its sequences
    rig.utils->GetGameObject()->SetActive(true);
    EXPECT_FALSE(rig.utils->IsFading(rig.source));
    rig.utils->LerpVolumeOverTime(other, 0.0f, 0.5f);
    // One, not two: starting this fade also dropped the entry whose sequence had been stopped.
    EXPECT_EQ(rig.utils->FadeCount(), 1u);
}
