/*
 * Checks ParseCommandLine from both sides: a full command line must fill the matching GameOptions
 * members, and a table of bad ones must be refused with a message that names the option. Both
 * tests go through Parse, which builds the argument array.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

bool Parse(std::vector<const char*> args, GameOptions& out, std::string& error) {
    // args is a copy, so the program name can go in front without touching the caller's list, and
    // the tests write options only.
    args.insert(args.begin(), "range");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    GameOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--scene", "Range", "--offscreen", "--frames", "120", "--screenshot", "s.png", "--input-script",
                       "walk.json", "--seed", "42", "--window", "1080x2400", "--report", "r.json", "--map", "0"},
                      o, error))
        << error;
    EXPECT_EQ(o.scene, "Range");
    EXPECT_EQ(o.display, GameOptions::Display::Offscreen);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.inputScript, "walk.json");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.map, 0);

    // A fresh object, since --offscreen has already set display in the first one.
    GameOptions headless;
    ASSERT_TRUE(Parse({"--headless", "--help"}, headless, error));
    EXPECT_EQ(headless.display, GameOptions::Display::Headless);
    EXPECT_TRUE(headless.help);
}

TEST(CommandLine, RefusesBadValuesWithAMessageNamingTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // 4294967296 is 2^32, one above the largest 32-bit unsigned value. "12x" begins with a valid
    // number, so reading only the leading digits is not enough to pass.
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
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    for (const Case& c : cases) {
        GameOptions o;
        // New for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
