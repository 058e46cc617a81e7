#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "framework/actors/Player.h"

// The long-run checks a soak judges by, on the shipped range.

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

GameOptions Headless() {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    return options;
}

}  // namespace

// A minute and a bit: memory and live objects are sampled at the minute and at the end, every
// check finds only finite values, and the report lists it all.
TEST(RunProbe, SamplesAtTheFirstMinuteAndAtTheEnd) {
    GameSession session;
    ASSERT_TRUE(session.Start(Headless()));
    for (int frame = 0; frame < 3599; ++frame) session.Frame(kStep);
    EXPECT_FALSE(session.Stats().soak.oneMinute) << "not before the minute is over";
    for (int frame = 0; frame < 61; ++frame) session.Frame(kStep);
    ASSERT_TRUE(session.Finish());
    const nlohmann::json soak = nlohmann::json::parse(BuildRunReport(session.Stats()))["soak"];
    EXPECT_NEAR(soak["simulatedSeconds"].get<double>(), 61.0, 1e-6);
    for (const char* when : {"oneMinute", "end"}) {
        ASSERT_TRUE(soak[when].is_object()) << when;
        EXPECT_GT(soak[when]["residentBytes"].get<size_t>(), 0u) << when;
        EXPECT_GT(soak[when]["liveObjects"].get<size_t>(), 100u) << when;
    }
    EXPECT_EQ(soak["nanChecks"], 3660 / 30 + 1);
    EXPECT_TRUE(soak["nan"].is_null());
}

// A value that is not finite, in a transform or a vital, is one error line naming the object,
// and the run's figures say where.
TEST(RunProbe, NamesTheFirstObjectWithANonFiniteTransformOrVital) {
    struct Case {
        const char* what;
        void (*spoil)();
        const char* names;
    };
    const Case cases[] = {
        {"position",
         [] { engine::GameObject::Create("Drifter")->GetTransform()->SetLocalPosition({0.0f, kNaN, 0.0f}); },
         "object 'Drifter': its position"},
        {"health", [] { engine::FindFirstObjectByType<Varkon::Player>()->Health.Set(kNaN); }, "object 'Player': its health"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession session;
        ASSERT_TRUE(session.Start(Headless()));
        session.Frame(kStep);
        engine::LogCapture log;
        c.spoil();
        for (int frame = 0; frame < 60; ++frame) session.Frame(kStep);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.names), 1u) << "once, however many checks find it";
        EXPECT_NE(session.Stats().soak.nan.find(c.names), std::string::npos) << session.Stats().soak.nan;
    }
}
