/*
 * Checks the ranges of the project settings by loading a settings file that sets a single field.
 * Accepted values must arrive unchanged and without errors; refused ones must leave the default in
 * place and log exactly one error with the path and the allowed range. Each row runs in its own
 * folder, log capture and world, between Content::Initialize and Content::Shutdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

namespace engine {

TEST(ProjectSettings, AFrameRateCapOutsideOneToAThousandIsAnErrorAndStays60) {
    struct Case {
        const char* value;
        int expected;
        bool refused;
    };
    // 1000 is the upper bound itself and must pass, while 1001 is the first value above it. 0 and
    // -5 fall below the lower bound of 1.
    const Case cases[] = {{"30", 30, false}, {"1000", 1000, false}, {"0", 60, true}, {"-5", 60, true},
                          {"1001", 60, true}};
    for (const Case& c : cases) {
        testsupport::ScratchFolder root("frame-cap");
        // The value goes in as a bare number, giving "fields": {"m_FrameRateCap": 30}.
        root.Write(ProjectSettings::Path, std::string(R"({"kind": "asset", "type": "ProjectSettings", "fields": {)") +
                                              R"("m_FrameRateCap": )" + c.value + "}}");
        LogCapture log;
        testing::World world;
        Content::Initialize(root.Path());
        const auto* settings = Content::LoadAsset<ProjectSettings>(ProjectSettings::Path);
        // Holds for refused values too: a bad field doesn't make the whole asset fail to load.
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->m_FrameRateCap, c.expected) << c.value;
        EXPECT_EQ(log.Count(LogLevel::Error), c.refused ? 1u : 0u) << c.value;
        // Accepted rows must find none of these messages. The text ends with the number as
        // written, which works because these are plain integers.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string(ProjectSettings::Path) +
                                                 ": $.fields.m_FrameRateCap: expected an int from 1 to 1000 frames "
                                                 "per second, found number " + c.value),
                  c.refused ? 1u : 0u)
            << c.value;
        // Ends this row's content while its world and folder still exist, before the next row
        // initializes from another folder.
        Content::Shutdown();
    }
}

// The clocks' settings have ranges: outside them a setting is one error naming the file and the
// field and keeps its default, so no file can make a frame run unbounded fixed steps.
TEST(ProjectSettings, ClockSettingsOutsideTheirRangesAreErrorsAndKeepTheirDefaults) {
    struct Case {
        const char* field;
        const char* value;
        float expected;
        bool refused;
    };
    // Gives the range as the message words it. Any name other than the first two falls through to
    // the time scale, whose range has no unit.
    auto range = [](const std::string& field) {
        return field == "m_FixedTimestep"      ? std::string("a number from 0.001 to 0.1 seconds")
               : field == "m_MaximumDeltaTime" ? std::string("a number from 0.001 to 1 seconds")
                                               : std::string("a number from 0 to 100");
    };
    // 1e30 and 3.4e38 still fit in a float, so it is the range that must refuse them, not an
    // overflow. 0 is valid for m_TimeScale but not for m_FixedTimestep. Refused rows expect the
    // defaults 0.02, 1/3 and 1.
    const Case cases[] = {
        {"m_FixedTimestep", "0.001", 0.001f, false}, {"m_FixedTimestep", "0.1", 0.1f, false},
        {"m_FixedTimestep", "1e-9", 0.02f, true},    {"m_FixedTimestep", "1e-6", 0.02f, true},
        {"m_FixedTimestep", "1e30", 0.02f, true},    {"m_FixedTimestep", "3.4e38", 0.02f, true},
        {"m_FixedTimestep", "0", 0.02f, true},       {"m_MaximumDeltaTime", "1", 1.0f, false},
        {"m_MaximumDeltaTime", "30", 1.0f / 3.0f, true}, {"m_MaximumDeltaTime", "-1", 1.0f / 3.0f, true},
        {"m_TimeScale", "0", 0.0f, false},           {"m_TimeScale", "100", 100.0f, false},
        {"m_TimeScale", "1e6", 1.0f, true},          {"m_TimeScale", "1e30", 1.0f, true},
        {"m_TimeScale", "-0.5", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        testsupport::ScratchFolder root("clock-settings");
        root.Write(ProjectSettings::Path, std::string(R"({"kind": "asset", "type": "ProjectSettings", "fields": {")") +
                                              c.field + "\": " + c.value + "}}");
        LogCapture log;
        testing::World world;
        Content::Initialize(root.Path());
        const auto* settings = Content::LoadAsset<ProjectSettings>(ProjectSettings::Path);
        ASSERT_NE(settings, nullptr);
        // The std::string around c.field makes == compare the text; two const char pointers would
        // compare addresses.
        const float value = std::string(c.field) == "m_FixedTimestep"      ? settings->m_FixedTimestep
                            : std::string(c.field) == "m_MaximumDeltaTime" ? settings->m_MaximumDeltaTime
                                                                           : settings->m_TimeScale;
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error), c.refused ? 1u : 0u);
        // Stops before the number, because the log may spell it differently from the file: 1e-9 is
        // reported as 1e-09.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string(ProjectSettings::Path) + ": $.fields." + c.field +
                                                 ": expected " + range(c.field) + ", found number "),
                  c.refused ? 1u : 0u);
        Content::Shutdown();
    }
}

}  // namespace engine
