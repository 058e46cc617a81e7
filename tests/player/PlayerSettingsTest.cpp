/*
 * Checks how PlayerSettings reads and writes its JSON file inside a scratch folder, both for a
 * save that comes back whole and for bad content that must not spoil the rest. A captured log runs
 * beside each load, because the number of warnings is part of what is checked. The files left on
 * disk are checked as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/ScratchFolder.h"
#include "engine/core/Log.h"
#include "player/PlayerSettings.h"

namespace {

using Varkon::PlayerSettings;

// A missing file gives an empty string, so comparing the result with non-empty text fails if the
// file isn't there.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayerSettings, SavedSettingsComeBackAndAMissingFileGivesTheDefaultsQuietly) {
    testsupport::ScratchFolder folder;
    // Nothing here creates the nested folder, so Save has to make it.
    const std::string path = folder.Path() + "/nested/settings.json";
    engine::LogCapture log;
    const PlayerSettings defaults = PlayerSettings::Load(path);
    EXPECT_EQ(defaults.MouseSensitivity, 1.0f);
    EXPECT_FALSE(defaults.MouseAsFinger);

    PlayerSettings chosen;
    chosen.MouseSensitivity = 0.5f;
    chosen.TouchSensitivity = 2.0f;
    chosen.InvertLook = true;
    chosen.VerticalFieldOfView = 70.0f;
    chosen.MouseAsFinger = true;
    ASSERT_TRUE(chosen.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const PlayerSettings back = PlayerSettings::Load(path);
    EXPECT_EQ(back.MouseSensitivity, 0.5f);
    EXPECT_EQ(back.TouchSensitivity, 2.0f);
    EXPECT_TRUE(back.InvertLook);
    EXPECT_EQ(back.VerticalFieldOfView, 70.0f);
    EXPECT_TRUE(back.MouseAsFinger);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PlayerSettings, BadValuesKeepTheirDefaultsAndABrokenFileIsKeptAside) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.Path() + "/settings.json";
    // Four values are wrong: a zero sensitivity, a string, a number for a boolean and a field of
    // view of 500. They account for the four warnings, so the unknown colour key passes silently.
    folder.Write("settings.json",
                 R"({"mouseSensitivity": 0, "touchSensitivity": "fast", "invertLook": 1,
                     "verticalFieldOfView": 500, "mouseAsFinger": true, "colour": "red"})");
    {
        engine::LogCapture log;
        const PlayerSettings s = PlayerSettings::Load(path);
        EXPECT_EQ(s.MouseSensitivity, 1.0f);
        EXPECT_EQ(s.TouchSensitivity, 1.0f);
        EXPECT_FALSE(s.InvertLook);
        EXPECT_EQ(s.VerticalFieldOfView, 0.0f);
        EXPECT_TRUE(s.MouseAsFinger) << "the good value among bad ones is taken";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"verticalFieldOfView\""));
    }

    const std::string broken = "{\"mouseSensitivity\": 2,";  // cut off mid-write by another program
    folder.Write("settings.json", broken);
    engine::LogCapture log;
    // The 2 stands before the cut, yet the default is used: a broken file is rejected whole.
    EXPECT_EQ(PlayerSettings::Load(path).MouseSensitivity, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Read(path + ".bad"), broken) << "what the player had is not destroyed";
}

}  // namespace
