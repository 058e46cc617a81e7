/*
 * Checks which clip SoundPlayer picks, at what volume and pitch and through which source it plays,
 * and how OnCollisionBehaviour uses one for its impact sound. Except in the volume case, which
 * compares mixed output, the sound runs on the silent backend, where Played() recognises a clip by
 * the number of frames it lasts. A pick starts from m_LastClipPlayed and moves it on, so the order
 * of plays within a case matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionInfo.h"
#include "framework/effects/AudioUtils.h"
#include "framework/utilities/OnCollisionBehaviour.h"
#include "framework/effects/SoundPlayer.h"
#include "framework/utilities/UtilityTypes.h"
#include "tests/support/ScratchFolder.h"

using audiotest::AudioWorld;
using engine::AudioBackendKind;
using engine::AudioClip;
using engine::AudioSource;
using Method = Varkon::ItemSelection::Method;
using Varkon::SoundPlayer;

namespace {

// A tenth of the shortest clip, fine enough to tell the clip lengths apart by counting frames.
constexpr float kFrame = 0.01f;

// Three clips told apart by their length (0.1, 0.2, 0.3 s): which one played is read back from
// how long the sound lasts, on the silent backend, which keeps time like a device.
struct SoundRig {
    // Lists the tones in the player in order of length and creates the source that plays go
    // through. With a count of 0 the player has no clips, while the source still exists.
    explicit SoundRig(int clipCount = 3, AudioBackendKind backend = AudioBackendKind::Null) : audio(backend) {
        audio.World().SetFrameTime(kFrame);
        for (int i = 0; i < clipCount; ++i) {
            clips.push_back(audiotest::Tone(0.1f * float(i + 1)));
            player.m_Clips.Add(clips.back().get());
        }
        source = audio.Source(nullptr);
    }

    // Which of the original clips sounds now, by its length; -1 when none plays.
    int Played(AudioSource* through = nullptr) {
        // A given source is watched alone. Without one, any active voice counts, which covers
        // positional plays that do not go through the rig's source.
        auto sounding = [&] {
            return through ? through->isPlaying() : audio.System().GetActiveVoiceCount() > 0;
        };
        int frames = 0;
        // The limit of 100 frames, 1 s, ends the wait for a sound that does not stop; the longest
        // clip needs about 30.
        while (sounding() && frames < 100) {
            audio.World().Step();
            ++frames;
        }
        if (frames == 0) return -1;
        // Rounds to the nearest ten: 15 to 24 frames give index 1, 25 to 34 give index 2. The
        // default pitch range of 0.9 to 1.1 stretches or shortens a 0.3 s clip to about 27 to 33
        // frames, which stays within index 2.
        return (frames + 5) / 10 - 1;  // ~10 frames per 0.1 s of clip
    }

    // Waits for each sound to end before starting the next, so a measured length belongs to one
    // voice. The results are indices into clips, whatever order the player's own list has by then.
    std::vector<int> PlaySeveral(int plays, Method method) {
        std::vector<int> order;
        for (int i = 0; i < plays; ++i) {
            player.Play(method, source);
            order.push_back(Played(source));
        }
        return order;
    }

    // Place of a clip in the rig's original order, or -1 if it is not one of them. Needed because
    // RandomExcludeLast reorders the player's list while clips stays as it was.
    int IndexOf(const engine::Ref<AudioClip>& clip) const {
        for (size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].get() == clip.Get()) return int(i);
        }
        return -1;
    }

    std::vector<std::unique_ptr<AudioClip>> clips;  // outlive the world's voices
    AudioWorld audio;
    SoundPlayer player;
    AudioSource* source = nullptr;
};

}  // namespace

TEST(SoundPlayer, SelectionThroughASourceFollowsTheMethod) {
    struct Case {
        const char* name;
        int clips;
        Method method;
        std::vector<int> expected;
    };
    // A single clip has to repeat even when the last one is excluded. With two, the exclusion
    // leaves one candidate, so the random method turns into a fixed alternation and the case needs
    // no seed.
    const Case cases[] = {
        {"one clip, exclude last", 1, Method::RandomExcludeLast, {0, 0, 0, 0}},
        // From no previous pick, the last clip counts as the previous one.
        {"two clips alternate", 2, Method::RandomExcludeLast, {0, 1, 0, 1, 0, 1}},
        {"sequence starts at the first and wraps", 3, Method::Sequence, {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundRig rig(c.clips);
        EXPECT_EQ(rig.PlaySeveral(int(c.expected.size()), c.method), c.expected);
    }
}

TEST(SoundPlayer, ExcludeLastNeverRepeatsAndLeavesTheListReorderedForASequence) {
    SoundRig rig(3);
    // The fixed seed makes the random picks the same in each run.
    engine::Random::InitState(11);
    const std::vector<int> picks = rig.PlaySeveral(12, Method::RandomExcludeLast);
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << "play " << i;

    // A sequence walks the list in the order the exclusions left it, from the last pick on.
    std::vector<int> listed;
    // Translates the player's current list into original indices, the form in which Played()
    // reports.
    for (const auto& clip : rig.player.m_Clips) listed.push_back(rig.IndexOf(clip));
    const int last = rig.player.m_LastClipPlayed;
    // With last at 2 the sequence plays entries 0 and 1 and then 2, so the clip heard last comes
    // round again at the third play.
    const std::vector<int> expected = {listed[(last + 1) % 3], listed[(last + 2) % 3], listed[last]};
    EXPECT_EQ(rig.PlaySeveral(3, Method::Sequence), expected);
}

TEST(SoundPlayer, AnIndexOutOfRangeIsClampedOnlyForPlaysThroughASource) {
    // 7 is brought to the last clip (2) before a source play, so a sequence goes on at 0; the flat
    // and positional plays take 7 as it is: (7 + 1) mod 3 = 2.
    struct Case {
        const char* name;
        // The lambdas capture nothing and are handed the player and the source, so one table can
        // drive three ways of playing.
        void (*play)(SoundPlayer&, AudioSource*);
        int expected;
    };
    const Case cases[] = {
        {"source", [](SoundPlayer& p, AudioSource* s) { p.Play(Method::Sequence, s); }, 0},
        {"flat", [](SoundPlayer& p, AudioSource*) { p.Play2D(Method::Sequence); }, 2},
        {"at a position", [](SoundPlayer& p, AudioSource*) { p.PlayAtPosition(Method::Sequence, {1, 2, 3}); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundRig rig(3);
        // Play2D gets its source from an AudioUtils component in the world, so one is set up here
        // for each case.
        auto* utils = rig.audio.World().CreateObject("Audio")->AddComponent<Varkon::AudioUtils>();
        utils->SetFlatAudioSource(rig.source);
        // Set by hand, as a pick among three clips leaves a value from 0 to 2.
        rig.player.m_LastClipPlayed = 7;
        c.play(rig.player, rig.source);
        EXPECT_EQ(rig.Played(), c.expected);
    }
}

TEST(SoundPlayer, DrawsTheVolumeThenThePitchAndPlaysAtTheProductOfTheVolumes) {
    // The loopback backend lets the test read back the mixed samples and so measure loudness.
    SoundRig rig(1, AudioBackendKind::Loopback);
    // Long enough to be still sounding in the block that is measured. The assignment destroys the
    // old tone, so the list entry has to be pointed at the new one right after.
    rig.clips[0] = audiotest::Tone(2.0f);
    rig.player.m_Clips[0] = rig.clips[0].get();
    rig.player.m_VolumeRange = {0.2f, 0.9f};
    rig.player.m_PitchRange = {0.5f, 2.0f};
    rig.player.m_VolumeMultiplier = 0.8f;

    engine::Random::InitState(5);
    // Repeats the player's two draws by hand from the same seed, volume first and pitch second; in
    // the other order each range would get the other's random number. Sequence is used for the
    // play because it draws nothing that would shift the two.
    const float volume = engine::Random::Range(0.2f, 0.9f);
    const float pitch = engine::Random::Range(0.5f, 2.0f);
    engine::Random::InitState(5);
    rig.player.Play(Method::Sequence, rig.source, 0.5f);
    EXPECT_FLOAT_EQ(rig.source->GetPitch(), pitch);
    // One block is passed over and the next one summed, in the same way for the reference, so both
    // sums cover the same stretch of the sound.
    rig.audio.Listen();
    const double played = rig.audio.Listen().Sum();

    // A voice left running would add to the reference. The source keeps the drawn pitch, so the
    // two plays differ just in how their volume was arrived at.
    rig.source->Stop();
    rig.source->PlayOneShot(rig.clips[0].get(), volume * 0.8f * 0.5f);
    rig.audio.Listen();
    const double reference = rig.audio.Listen().Sum();
    // A silent reference would make the ratio below meaningless.
    ASSERT_GT(reference, 0.001);
    EXPECT_NEAR(played / reference, 1.0, 0.02);
}

TEST(SoundPlayer, PlaysOverWhatTheSourceAlreadyPlays) {
    SoundRig rig(2);
    rig.player.Play(Method::Sequence, rig.source);
    rig.player.Play(Method::Sequence, rig.source);
    // No frame runs between the two plays, so the first voice is still active when the second
    // joins it on the same source.
    EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 2);
}

TEST(SoundPlayer, NothingToPlayOnPlaysNothingAndChangesNothing) {
    struct Case {
        const char* name;
        int clips;
        bool withUtils;
        bool withFlatSource;
        void (*play)(SoundPlayer&, AudioSource*);
        bool selects;  // the pick happens even though nothing can sound
    };
    auto throughSource = [](SoundPlayer& p, AudioSource* s) { p.Play(Method::Random, s); };
    auto flat = [](SoundPlayer& p, AudioSource*) { p.Play2D(Method::Random); };
    const Case cases[] = {
        {"no clips, source", 0, true, true, throughSource, false},
        {"no clips, flat", 0, true, true, flat, false},
        {"no clips, position", 0, true, true, [](SoundPlayer& p, AudioSource*) { p.PlayAtPosition(Method::Random, {}); },
         false},
        {"no source", 2, true, true, [](SoundPlayer& p, AudioSource*) { p.Play(Method::Random, nullptr); }, false},
        {"flat without AudioUtils", 2, false, false, flat, false},
        {"flat without a flat source", 2, true, false, flat, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundRig rig(c.clips);
        if (c.withUtils) {
            auto* utils = rig.audio.World().CreateObject("Audio")->AddComponent<Varkon::AudioUtils>();
            if (c.withFlatSource) utils->SetFlatAudioSource(rig.source);
        }
        // Exactly 1, so that a pitch drawn from the default range of 0.9 to 1.1 would show up as a
        // change.
        rig.source->SetPitch(1.0f);
        c.play(rig.player, rig.source);
        EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 0);
        EXPECT_EQ(rig.source->GetPitch(), 1.0f);
        // A new player holds -1, meaning no pick yet; another value shows that a selection ran.
        // The flat play gets that far once it has found AudioUtils and fails at the missing
        // source, while the other rows give up earlier.
        EXPECT_EQ(rig.player.m_LastClipPlayed != -1, c.selects);
    }
}

TEST(SoundPlayer, RoutesUngroupedSourcesToTheInstalledDefaultGroup) {
    engine::AudioMixerGroup effects, own;
    // Static, so that options can return it without a capture.
    static engine::AudioMixerGroup* installed = nullptr;
    // Assigned apart from the declaration: a static initializer runs once, so in a repeated run of
    // the test it would keep the address of the previous run's local.
    installed = &effects;
    struct Case {
        const char* name;
        SoundPlayer::MixerGroupSource groupSource;
        engine::AudioMixerGroup* sourceGroup;
        engine::AudioMixerGroup* expected;
    };
    auto options = []() { return installed; };
    auto optionsGone = []() -> engine::AudioMixerGroup* { return nullptr; };
    const Case cases[] = {
        {"no options manager", nullptr, nullptr, nullptr},
        {"options installed", options, nullptr, &effects},
        {"options installed, source has its own", options, &own, &own},
        {"options source reports none", optionsGone, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundRig rig(1);
        rig.source->SetOutputAudioMixerGroup(c.sourceGroup);
        SoundPlayer::SetDefaultMixerGroupSource(c.groupSource);
        rig.player.Play(rig.source);
        // The default is shared by all players, so it is withdrawn before the next case or test
        // can inherit it.
        SoundPlayer::SetDefaultMixerGroupSource(nullptr);
        EXPECT_EQ(rig.source->GetOutputAudioMixerGroup(), c.expected);
    }
}

TEST(SoundPlayer, CloneCarriesTheSelectionStateButNotTheFollowingPicks) {
    SoundRig rig(3);
    rig.player.Play(Method::Sequence, rig.source);
    // Taken between two plays: the copy holds index 0 from the first, and the second moves just
    // the original on to 1.
    SoundPlayer copy = rig.player.Clone();
    rig.player.Play(Method::Sequence, rig.source);
    EXPECT_EQ(copy.m_LastClipPlayed, 0);
    EXPECT_EQ(rig.player.m_LastClipPlayed, 1);
    EXPECT_EQ(copy.ClipCount(), 3);
}

// --- the impact sound of OnCollisionBehaviour ---------------------------------------------------

namespace {

// Puts the collision component on the object that already carries the rig's source and gives it
// the one-clip player. Its m_AudioSource is left unset, so each case can choose whether to fill
// it.
struct ImpactSoundRig : SoundRig {
    ImpactSoundRig() : SoundRig(1) {
        crate = source->GetGameObject();
        behaviour = crate->AddComponent<Varkon::OnCollisionBehaviour>();
        behaviour->m_LayerMask = engine::LayerMask::All();
        behaviour->m_OnCollisionAudio = player;
        rock = audio.World().CreateObject("Rock");
        // Far from the crate, so the hits sent by hand are the ones that count.
        rock->GetTransform()->SetPosition({0, 50, 0});
        collider = rock->AddComponent<engine::BoxCollider>();
    }
    void Hit(float speed) {
        engine::CollisionInfo info;
        info.collider = collider;
        info.relativeVelocity = {0, -speed, 0};
        engine::Lifecycle::SendCollisionEnter(crate, info);
    }

    engine::GameObject* crate = nullptr;
    Varkon::OnCollisionBehaviour* behaviour = nullptr;
    engine::GameObject* rock = nullptr;
    engine::BoxCollider* collider = nullptr;
};

}  // namespace

TEST(OnCollisionBehaviour, PlaysItsImpactSoundThroughItsSourceOrElseAtItsPosition) {
    for (bool withSource : {true, false}) {
        SCOPED_TRACE(withSource ? "through the source" : "at the position");
        ImpactSoundRig rig;
        // Finds the source on the component's own object. Without this call the reference stays
        // empty and the impact is played at the position instead.
        if (withSource) rig.behaviour->TryAutoFillObjectReferences();
        EXPECT_EQ(rig.behaviour->m_AudioSource.Get(), withSource ? rig.source : nullptr);
        rig.Hit(1.0f);  // below the speed threshold
        EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 0);
        rig.Hit(5.0f);
        EXPECT_EQ(rig.audio.System().GetActiveVoiceCount(), 1);
        // There is one voice either way; this check tells the two apart, since a positional play
        // leaves the crate's source silent.
        EXPECT_EQ(rig.source->isPlaying(), withSource);
    }
}

TEST(OnCollisionBehaviour, ImpactSoundComesFromDesignerData) {
    // A 0.1 s mono wav: 2205 samples at 22050 Hz.
    std::string wav;
    // Both helpers append the low byte first, the order a wav file uses, whatever the byte order
    // of the machine.
    auto put32 = [&wav](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(char(v >> (8 * i))); };
    auto put16 = [&wav](uint16_t v) { for (int i = 0; i < 2; ++i) wav.push_back(char(v >> (8 * i))); };
    const uint32_t samples = 2205;
    wav += "RIFF";
    // The RIFF size counts what follows it: 36 header bytes plus 2 per sample, here 36 + 4410 =
    // 4446.
    put32(36 + samples * 2);
    wav += "WAVEfmt ";
    // Format block of 16 bytes: PCM, one channel, sample rate, bytes per second (22050 * 2 =
    // 44100), bytes per frame, bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(22050 * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    // A sawtooth of 441 Hz: 50 samples climb from -5000 to 4800 in steps of 200, then drop back.
    // The subtraction wraps in unsigned arithmetic and the cast to int16_t restores the negative
    // value.
    for (uint32_t i = 0; i < samples; ++i) put16(uint16_t(int16_t((i % 50) * 200 - 5000)));

    testsupport::ScratchFolder root("impact-sound");
    root.Write("sounds/Knock.wav", wav);
    // Beside ordinary values the scene holds a null clip, which must keep its place in the list,
    // and an m_LastClipPlayed, which must be refused. It leaves m_PitchRange out.
    root.Write("scenes/Knock.json", R"({"kind": "scene", "objects": [
        {"name": "Crate", "components": [{"type": "OnCollisionBehaviour", "fields": {
            "m_LayerMask": -1,
            "m_OnCollisionAudio": {"m_Clips": [{"asset": "sounds/Knock.wav"}, null],
                                   "m_VolumeRange": [0.25, 0.5], "m_VolumeMultiplier": 2,
                                   "m_LastClipPlayed": 1}}}]}]})");
    // Registration precedes the load, because the scene names its component and fields as text.
    Varkon::RegisterUtilityTypes();
    engine::RegisterAudioTypes();
    AudioWorld audio(AudioBackendKind::Null);
    engine::Content::Initialize(root.Path());
    // Capturing starts before the load, since the refused field is reported during it.
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Knock"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "m_LastClipPlayed"), 1u) << "the selection's memory is not designer data";
    auto* behaviour = engine::FindFirstObjectByType<Varkon::OnCollisionBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    const SoundPlayer& sound = behaviour->m_OnCollisionAudio;
    ASSERT_EQ(sound.ClipCount(), 2);
    ASSERT_NE(sound.m_Clips[0].Get(), nullptr);
    EXPECT_EQ(sound.m_Clips[1].Get(), nullptr);
    EXPECT_EQ(sound.m_VolumeRange, engine::Vec2(0.25f, 0.5f));
    EXPECT_FLOAT_EQ(sound.m_VolumeMultiplier, 2.0f);
    EXPECT_EQ(sound.m_LastClipPlayed, -1);
    EXPECT_EQ(sound.m_PitchRange, engine::Vec2(0.9f, 1.1f)) << "a field the file leaves out keeps its default";
    // Undoes Initialize while the scratch folder it was pointed at still exists.
    engine::Content::Shutdown();
}
