/*
 * Runs a busy loopback mix through a warm-up and then counts heap allocations over the frames that
 * follow. The sources, clips and buffer are created before counting starts, so the count covers
 * only what playing, stepping and rendering do.
 */
#include <gtest/gtest.h>

#include "../../support/AllocationCounter.h"
#include "AudioTestSupport.h"

namespace {

// Moving sources, a looping clip, one-shots and point sounds starting and ending, mixed into the
// loopback every frame.
TEST(AudioAllocation, SteadyFramesAllocateNothing) {
    auto loop = audiotest::Tone(0.5f);
    auto shot = audiotest::Tone(0.05f, 880.0f);
    audiotest::AudioWorld audio;
    engine::AudioSource* music = audio.Source(loop.get(), {}, 0.0f);
    music->SetLoop(true);
    music->Play();
    engine::AudioSource* gun = audio.Source(loop.get(), {2, 0, 1}, 1.0f);
    // Two floats for each of the 735 stereo frames rendered per call.
    std::vector<float> buffer(2 * 735);
    auto frame = [&](int i) {
        gun->GetTransform()->SetPosition({float(i % 7) - 3.0f, 0.0f, 2.0f});
        audio.Listener()->GetTransform()->SetEulerAngles({0.0f, float(i * 3), 0.0f});
        if (i % 4 == 0) gun->PlayOneShot(shot.get(), 0.8f);
        if (i % 9 == 0) engine::AudioSource::PlayClipAtPoint(shot.get(), {0, 0, float(i % 5)});
        // Volatile keeps the compiler from dropping these two queries, whose results are otherwise
        // unused.
        volatile bool playing = music->isPlaying();
        volatile float time = music->GetTime();
        (void)playing;
        (void)time;
        audio.World().Step();
        audio.System().RenderLoopback(buffer.data(), 735);
    };
    for (int i = 0; i < 60; ++i) frame(i);  // warm-up: the clips reach the device
    const long before = testsupport::Allocations();
    for (int i = 60; i < 300; ++i) frame(i);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    // More than one live voice shows that the zero was measured while sounds were playing.
    EXPECT_GT(audio.System().GetActiveVoiceCount(), 1);
}

}  // namespace
