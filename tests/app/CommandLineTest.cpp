/*
 * Checks how command line arguments become GameOptions and how the default data folder is chosen
 * from the environment. The parsing tests go through the Parse helper and look at both the filled
 * options and the error text. The folder test changes variables of the whole process and puts them
 * back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Puts a program name in front, as argv has one, so the tests list only the options; args is a
// copy, so the caller's list stays unchanged.
bool Parse(std::vector<const char*> args, GameOptions& out, std::string& error) {
    args.insert(args.begin(), "range");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    GameOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--scene", "Range", "--offscreen", "--frames", "120", "--screenshot", "s.png", "--input-script",
                       "walk.json", "--seed", "42", "--window", "1080x2400", "--report", "r.json", "--map", "0",
                       "--fps", "0", "--data", "/tmp/range-data", "--record", "rec.json"},
                      o, error))
        << error;
    EXPECT_EQ(o.scene, "Range");
    EXPECT_EQ(o.display, GameOptions::Display::Offscreen);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.inputScript, "walk.json");
    // Stops the test here if no seed was read, since the next line dereferences the optional.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.map, 0);
    EXPECT_EQ(o.fps, 0);
    EXPECT_EQ(o.dataDir.value_or(""), "/tmp/range-data");
    EXPECT_EQ(o.recordPath, "rec.json");

    GameOptions headless;
    ASSERT_TRUE(Parse({"--headless", "--help"}, headless, error));
    EXPECT_EQ(headless.display, GameOptions::Display::Headless);
    EXPECT_TRUE(headless.help);
    EXPECT_EQ(headless.fps, -1) << "not given: the project settings' cap";
    EXPECT_FALSE(headless.dataDir) << "not given: the executable picks the user's data folder";
    EXPECT_FALSE(headless.botSeed);

    // 4294967295 is the largest 32-bit unsigned value, so this shows that the top of the seed
    // range survives parsing; a missing seed would read as 0 and fail.
    GameOptions bot;
    ASSERT_TRUE(Parse({"--bot", "4294967295", "--record", "bot.json"}, bot, error)) << error;
    EXPECT_EQ(bot.botSeed.value_or(0), 4294967295u);
}

TEST(CommandLine, RefusesBadValuesWithAMessageNamingTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // Each entry pairs arguments with text the error must contain. Several sit just past a limit:
    // 4294967296 is one more than a 32-bit seed can hold, and --fps -1 is refused although -1 is
    // the field's own mark for not given. The --bot and --input-script pair appears in both
    // orders, so the conflict must be found whichever comes first.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--window", "1280"}, "--window"},
        {{"--window", "0x720"}, "--window"},
        {{"--window", "1280x-1"}, "--window"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--map", "one"}, "--map"},
        {{"--scene", ""}, "--scene"},
        {{"--fps", "1001"}, "--fps"},
        {{"--fps", "-1"}, "--fps"},
        {{"--fps", "sixty"}, "--fps"},
        {{"--data", ""}, "--data"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record"},
        {{"--bot"}, "--bot needs a value"},
        {{"--bot", "-3"}, "--bot"},
        {{"--bot", "1", "--input-script", "walk.json"}, "--bot and --input-script"},
        {{"--input-script", "walk.json", "--bot", "1"}, "--bot and --input-script"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    for (const Case& c : cases) {
        GameOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(CommandLine, TheDefaultDataFolderFollowsTheUsersDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate the text getenv returned; afterwards the
    // saved pointers only tell whether a variable was set.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/p", "/data/range"},
        {"relative", "/home/p", "/home/p/.local/share/range"},  // a relative value is ignored
        {nullptr, "/home/p", "/home/p/.local/share/range"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1); else unsetenv("HOME");
        // An EXPECT rather than an ASSERT, so a failed case still reaches the lines that restore
        // the environment.
        EXPECT_EQ(DefaultDataFolder(), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    // A variable that was unset before is unset again, not left behind as an empty one, so later
    // tests in this process see the same environment.
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (savedHome) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
}

