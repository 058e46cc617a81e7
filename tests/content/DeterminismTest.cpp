#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "app/StateHash.h"

// A seeded, scripted run replays exactly: each script below, played twice headless with one seed,
// ends in the same world state (HashWorldState), and in the state recorded in
// tests/fixtures/determinism/hashes.json. A change to gameplay that is meant to change where a
// script ends changes the recorded hashes: re-record them with `make record-hashes` (which runs
// this test with RANGE_RECORD_HASHES=1; the test then rewrites the file) and commit the file.

namespace {

using nlohmann::json;

struct ScriptedRun {
    const char* script;
    int frames;
};

// Walking and looking on the touch panel; the tower ramp, the jump and the fall damage; pistol
// shots at the metal wall (pooled impact effects); the rifle from the catalogue emptied into a
// crate and a target, its reload, and the shotgun at the metal wall (rays, damage, pushed bodies).
constexpr ScriptedRun kRuns[] = {
    {"scripts/walk-around.json", 600},
    {"scripts/TowerJump.json", 19 * 60},
    {"scripts/ShootMetal.json", 300},
    {"scripts/FireRifleAndShotgun.json", 18 * 60},
};
constexpr unsigned kSeed = 7;

const std::string kHashesFile = std::string(RANGE_FIXTURES_DIR) + "/determinism/hashes.json";

std::string PlayOnce(const ScriptedRun& run) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.frames = run.frames;
    options.inputScript = run.script;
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
        std::printf("unchanged %s: %s\n", run.script, hash.c_str());
    } else {
        std::printf("CHANGED   %s: %s -> %s\n", run.script, old.empty() ? "(none)" : old.c_str(), hash.c_str());
    }
}

}  // namespace

TEST(Determinism, ASeededScriptedRunReplaysTheRecordedState) {
    const json recorded = ReadRecorded();
    json record{{"seed", kSeed}, {"runs", json::array()}};
    for (const ScriptedRun& run : kRuns) {
        SCOPED_TRACE(run.script);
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
