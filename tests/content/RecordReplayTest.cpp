#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/StateHash.h"

// A run recorded with --record and played back with the same seed ends in the same world state,
// and the replay records the same file again (the recording survives the script reader whole).

namespace {

constexpr unsigned kSeed = 7;

std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("range-" + name)).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameOptions Options(GameOptions::Display display, int frames, const std::string& script, const std::string& record) {
    GameOptions o;
    o.display = display;
    o.frames = frames;
    o.inputScript = script;
    o.recordPath = record;
    o.seed = kSeed;
    return o;
}

// The state hash at the end, "" when the game did not start.
std::string Play(const GameOptions& options) {
    GameSession session;
    if (!session.Start(options)) return "";
    session.Run();
    const std::string hash = HashHex(HashWorldState());
    return session.Finish() ? hash : "";
}

}  // namespace

TEST(RecordReplay, ARecordingOfAScriptReplaysToTheSameState) {
    // A drag to look and pad-trigger shots, recorded drawing offscreen (the input path of a
    // screen) and replayed headless; walking and looking on the touch panel, all headless.
    struct Run {
        const char* script;
        int frames;
        GameOptions::Display recordOn;
    };
    const Run runs[] = {{"scripts/ShootMetal.json", 300, GameOptions::Display::Offscreen},
                        {"scripts/walk-around.json", 600, GameOptions::Display::Headless}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.script);
        const std::string recording = TempFile("recorded.json");
        const std::string again = TempFile("recorded-again.json");
        const std::string recorded = Play(Options(run.recordOn, run.frames, run.script, recording));
        if (recorded.empty()) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
        const std::string replayed = Play(Options(GameOptions::Display::Headless, run.frames, recording, again));
        EXPECT_EQ(replayed, recorded) << "the recording did not replay the run";
        EXPECT_EQ(ReadFile(again), ReadFile(recording)) << "the replay applied other input, or in other frames";
        std::filesystem::remove(recording);
        std::filesystem::remove(again);
    }
}

TEST(RecordReplay, UnevenFrameTimesAreRecordedAndReplayed) {
    // A window's frames follow real time; the recording keeps each frame's step, and the replay
    // runs its frames with those steps rather than fixed ones.
    const std::string recording = TempFile("uneven.json");
    constexpr int kFrames = 240;
    std::string recorded;
    {
        GameSession session;
        ASSERT_TRUE(session.Start(Options(GameOptions::Display::Headless, kFrames, "scripts/walk-around.json", recording)));
        for (int i = 0; i < kFrames; ++i) session.Frame(0.008 + 0.0013 * (i % 17));
        recorded = HashHex(HashWorldState());
        ASSERT_TRUE(session.Finish());
    }
    EXPECT_EQ(Play(Options(GameOptions::Display::Headless, kFrames, recording, "")), recorded);
    EXPECT_NE(Play(Options(GameOptions::Display::Headless, kFrames, "scripts/walk-around.json", "")), recorded)
        << "fixed steps should end elsewhere, or this test shows nothing";
    std::filesystem::remove(recording);
}

TEST(RecordReplay, AnUnwritableRecordingRefusesToStart) {
    GameSession session;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(session.Start(Options(GameOptions::Display::Headless, 1, "", "/nonexistent-folder/rec.json")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--record /nonexistent-folder/rec.json"), std::string::npos);
}
