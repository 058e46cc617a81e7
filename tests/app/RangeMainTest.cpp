/*
 * Runs RangeMain in the test's own process with made-up command lines and checks two results: the
 * returned status and the text left on stderr. RunRange does each run and hands both back as an
 * Outcome. The first test walks a table of faults, expecting status 1 when a start or a write
 * fails and 2 when an option's value is refused as empty. The second holds a good run to status 0
 * and a silent stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RangeMain.h"
#include "tests/support/ScratchFolder.h"

// The executable's command line, run as main runs it: what a fault prints and the exit status.

namespace {

struct Outcome {
    int status;
    std::string errors;
};

Outcome RunRange(std::vector<std::string> args) {
    // These pointers borrow from the strings in args, which is taken by value and not changed
    // again, so they stay valid through the call.
    std::vector<const char*> argv{"range"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The capture has to begin before the run and end after it through GetCapturedStderr, since
    // gtest allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    const int status = RangeMain(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST(RangeMain, EachFaultIsAMessageAndAFailingExitStatus) {
    testsupport::ScratchFolder scratch("range-main");
    scratch.Write("nothing.json", R"({"kind": "asset", "type": "InputScript", "fields": {"m_Events": [
        {"m_Time": 0, "m_Type": "jump"}]}})");
    // Cut off after a key, so it fails as JSON, whereas nothing.json parses and fails on its
    // content.
    scratch.Write("broken.json", "{\"kind\": ");
    const std::string settings = std::string(RANGE_CONTENT_DIR) + "/settings/ProjectSettings.json";
    struct Case {
        std::vector<std::string> args;
        int status;
        // A substring of stderr, so a case can leave out the rest of the message.
        std::string mentions;
    };
    const Case cases[] = {
        // A script that cannot be played fails the start, naming the file.
        {{"--input-script", "/no/such/script.json"}, 1, "--input-script /no/such/script.json: no such file"},
        {{"--input-script", "scripts/NoSuch.json"}, 1, "scripts/NoSuch.json: no such file"},
        {{"--input-script", scratch.Path() + "/broken.json"}, 1, "broken.json: the script could not be read"},
        {{"--input-script", scratch.Path() + "/nothing.json"}, 1, "nothing.json: the script has no event"},
        {{"--input-script", settings}, 1, "holds no input script"},
        // What the content does not have.
        {{"--map", "99"}, 1, "--map 99: the game manager of the scene \"Boot\" has only map 0"},
        {{"--scene", "SceneList"}, 1, "--scene SceneList: scenes/SceneList.json is a \"sceneList\" file, not a scene"},
        {{"--scene", "Nowhere"}, 1, "--scene Nowhere: no such scene"},
        {{"--content", scratch.Path() + "/none"}, 1, "the content folder"},
        // Writes that fail, a full disk included.
        {{"--report", "/dev/full"}, 1, "the report could not be written to /dev/full: No space left on device"},
        {{"--report", scratch.Path() + "/no/folder/r.json"}, 1, "the report could not be written"},
        {{"--offscreen", "--screenshot", "/dev/full"}, 1, "The screenshot could not be written to /dev/full"},
        // An empty value is a bad command line, not "not given".
        {{"--content", ""}, 2, "--content: expected a content folder, found ''"},
        {{"--report", ""}, 2, "--report: expected"},
        {{"--screenshot", ""}, 2, "--screenshot: expected"},
        {{"--input-script", ""}, 2, "--input-script: expected"},
    };
    for (const Case& c : cases) {
        // Each case's options come after these, so {"--map", "99"} runs as range --headless
        // --frames 2 --map 99.
        std::vector<std::string> args{"--headless", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = RunRange(args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args.back() << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.mentions), std::string::npos) << run.errors;
    }
}

TEST(RangeMain, ACleanRunExitsZeroWithAScriptGivenByItsPathOnDisk) {
    const std::string script = std::string(RANGE_CONTENT_DIR) + "/scripts/LookRight.json";
    const Outcome run = RunRange({"--headless", "--frames", "3", "--input-script", script});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
}
