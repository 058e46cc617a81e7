#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

namespace engine {

TEST(ProjectSettings, AFrameRateCapOutsideOneToAThousandIsAWarningAndStays60) {
    struct Case {
        const char* value;
        int expected;
        bool warns;
    };
    const Case cases[] = {{"30", 30, false}, {"1000", 1000, false}, {"0", 60, true}, {"-5", 60, true},
                          {"1001", 60, true}};
    for (const Case& c : cases) {
        testsupport::ScratchFolder root("frame-cap");
        root.Write(ProjectSettings::Path, std::string(R"({"kind": "asset", "type": "ProjectSettings", "fields": {)") +
                                              R"("m_FrameRateCap": )" + c.value + "}}");
        LogCapture log;
        testing::World world;
        Content::Initialize(root.Path());
        const auto* settings = Content::LoadAsset<ProjectSettings>(ProjectSettings::Path);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->m_FrameRateCap, c.expected) << c.value;
        EXPECT_EQ(log.Count(LogLevel::Warning, "m_FrameRateCap"), c.warns ? 1u : 0u) << c.value;
        Content::Shutdown();
    }
}

}  // namespace engine
