#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/StateHash.h"

// A seeded, scripted run replays exactly: every input script of content/scripts/ and the recorded
// minute of play of every map (content/scripts/recorded/<Map>.json, made in a window by
// tools/record-minute.sh), each played twice headless with one seed, ends in the same world state
// (HashWorldState), and in the state recorded in tests/fixtures/determinism/hashes.json. A change
// to gameplay that is meant to change where a script ends changes the recorded hashes: re-record
// them with `make record-hashes` (which runs this test with RANGE_RECORD_HASHES=1; the test then
// rewrites the file) and commit the file.

namespace {

using nlohmann::json;

struct ScriptedRun {
    std::string script;
    int frames = 0;
    std::string scene;  // empty: the game's own start (the boot scene, then its first map)
};

// Scripts whose run is longer than the script, to see where it settles: the tower ramp, the jump
// and the fall damage; the rifle from the catalogue emptied into a crate and a target, its
// reload, and the shotgun at the metal wall (rays, damage, pushed bodies). Every other script
// runs a second past its last event.
struct KnownLength {
    const char* script;
    int frames;
};
constexpr KnownLength kKnownLengths[] = {
    {"scripts/walk-around.json", 600},
    {"scripts/TowerJump.json", 19 * 60},
    {"scripts/ShootMetal.json", 300},
    {"scripts/FireRifleAndShotgun.json", 18 * 60},
};
constexpr unsigned kSeed = 7;
constexpr int kFramesPerSecond = 60;

const std::filesystem::path kContent = RANGE_CONTENT_DIR;

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The frames a script needs: a recording's own frame count (its last entry names its last frame),
// else a second past its last event.
int FramesOf(const nlohmann::json& script) {
    int64_t lastFrame = -1;
    double end = 0.0;
    for (const nlohmann::json& e : script["fields"]["m_Events"]) {
        lastFrame = std::max<int64_t>(lastFrame, e.value("m_Frame", int64_t{-1}));
        end = std::max(end, e.value("m_Time", 0.0) + e.value("m_Duration", 0.0));
    }
    if (lastFrame >= 0) return static_cast<int>(lastFrame + 1);
    return static_cast<int>(std::ceil(end * kFramesPerSecond)) + kFramesPerSecond;
}

// The scripts of content/scripts/ in name order, then each map's recorded minute of play.
std::vector<ScriptedRun> Runs() {
    std::vector<ScriptedRun> runs;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scripts")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        ScriptedRun run{"scripts/" + name, FramesOf(ReadJsonFile(kContent / "scripts" / name)), ""};
        for (const KnownLength& known : kKnownLengths) {
            if (run.script == known.script) run.frames = known.frames;
        }
        runs.push_back(run);
    }
    const nlohmann::json sceneList = ReadJsonFile(kContent / "scenes/SceneList.json");
    for (const nlohmann::json& scene : sceneList.value("scenes", nlohmann::json::array())) {
        if (scene.value("buildIndex", 0) == 0) continue;  // the boot scene is no map
        const std::string map = scene.value("name", "");
        const std::string script = "scripts/recorded/" + map + ".json";
        runs.push_back({script, FramesOf(ReadJsonFile(kContent / script)), map});
    }
    return runs;
}

const std::string kHashesFile = std::string(RANGE_FIXTURES_DIR) + "/determinism/hashes.json";

std::string PlayOnce(const ScriptedRun& run) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.frames = run.frames;
    options.inputScript = run.script;
    options.scene = run.scene;
    options.seed = kSeed;
    GameSession session;
    if (!session.Start(options)) return "";
    session.Run();
    return HashHex(HashWorldState());
}

bool Recording() {
    const char* flag = std::getenv("RANGE_RECORD_HASHES");
    return flag && std::string(flag) == "1";
}

json ReadRecorded() {
    std::ifstream in(kHashesFile);
    return in ? json::parse(in, nullptr, false) : json();
}

// The recorded entry of a script, or null.
const json* FindRecorded(const json& recorded, const std::string& script) {
    if (!recorded.is_object() || !recorded.contains("runs") || !recorded["runs"].is_array()) return nullptr;
    for (const json& entry : recorded["runs"]) {
        if (entry.is_object() && entry.value("script", "") == script) return &entry;
    }
    return nullptr;
}

// What re-recording does to one script's hash, for the one re-recording to read.
void PrintChange(const ScriptedRun& run, const json* entry, const std::string& hash) {
    const std::string old = entry ? entry->value("stateHash", "") : "";
    const bool same = entry && old == hash && entry->value("frames", 0) == run.frames;
    if (same) {
        std::printf("unchanged %s: %s\n", run.script.c_str(), hash.c_str());
    } else {
        std::printf("CHANGED   %s: %s -> %s\n", run.script.c_str(), old.empty() ? "(none)" : old.c_str(),
                    hash.c_str());
    }
}

}  // namespace

TEST(Determinism, ASeededScriptedRunReplaysTheRecordedState) {
    const json recorded = ReadRecorded();
    json record{{"seed", kSeed}, {"runs", json::array()}};
    for (const ScriptedRun& run : Runs()) {
        SCOPED_TRACE(run.script);
        ASSERT_GT(run.frames, 0) << "the script cannot be read, or a map has no recorded minute of play "
                                    "(record one with tools/record-minute.sh)";
        const std::string first = PlayOnce(run);
        ASSERT_FALSE(first.empty()) << "the game did not start";
        const std::string second = PlayOnce(run);
        EXPECT_EQ(first, second) << "two runs of one script with one seed ended in different states";
        record["runs"].push_back({{"script", run.script}, {"frames", run.frames}, {"stateHash", first}});
        const json* entry = FindRecorded(recorded, run.script);
        if (Recording()) {
            PrintChange(run, entry, first);
            continue;
        }
        ASSERT_NE(entry, nullptr) << kHashesFile << " has no hash for this script; record it with `make record-hashes`";
        EXPECT_EQ(entry->value("frames", 0), run.frames) << "the recorded hash is of another run length";
        EXPECT_EQ(recorded.value("seed", 0u), kSeed) << "the recorded hashes are of another seed";
        EXPECT_EQ(entry->value("stateHash", ""), first)
            << "the script now ends in another state. If a gameplay change means it to, re-record with "
               "`make record-hashes` and commit "
            << kHashesFile;
    }
    if (Recording()) {
        std::ofstream out(kHashesFile, std::ios::trunc);
        out << record.dump(2) << '\n';
        out.close();
        ASSERT_TRUE(out) << "could not write " << kHashesFile;
        std::printf("recorded the state hashes in %s\n", kHashesFile.c_str());
    }
}
