#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "framework/actors/Player.h"
#include "player/PlayerCamera.h"
#include "tests/support/ScratchFolder.h"

// The game as the executable starts it, on the shipped content.

namespace {

struct Rgb {
    float r, g, b;
};

Rgb PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
}

// Mean colour of a small block, so one odd pixel does not decide a test.
Rgb BlockAt(const std::vector<uint8_t>& rgba, int width, int cx, int cy) {
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = cy - 4; y <= cy + 4; ++y) {
        for (int x = cx - 4; x <= cx + 4; ++x) {
            const Rgb p = PixelAt(rgba, width, x, y);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
            ++n;
        }
    }
    return {sum.r / n, sum.g / n, sum.b / n};
}

engine::GameObject* FindInActiveScene(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (root->GetName() == name) return root;
    }
    return nullptr;
}

}  // namespace

TEST(GameSession, TheFirstMapRendersOffscreenWithSkyAboveAndGroundBelow) {
    GameOptions options;
    options.display = GameOptions::Display::Offscreen;
    options.frames = 30;
    options.screenshotPath = std::string(RANGE_TEST_OUTPUT_DIR) + "/range-offscreen.png";
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    session.Run();
    ASSERT_TRUE(session.Finish());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Range");
    // The map's one grading volume belongs to the weapon camera, the last of the stack: the
    // picture is graded once, the world under the weapon included, not once per camera.
    const engine::RenderStats stats = engine::RenderSystem::Get()->GetStats();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.postPasses, 1);

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    // Rows are top first. The sky near the top is blue, brighter in blue than in red.
    const Rgb sky = BlockAt(rgba, width, width / 2, 20);
    EXPECT_GT(sky.b, sky.r + 0.15f) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(sky.b, 0.5f);
    // The concrete floor near the bottom is a lit grey: no channel far from the others.
    const Rgb ground = BlockAt(rgba, width, width / 2, height - 20);
    EXPECT_LT(std::fabs(ground.r - ground.b), 0.12f) << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_GT(ground.g, 0.25f);
    EXPECT_LT(ground.g, 0.95f);
    // Something is drawn between them: the picture is not two flat bands.
    int distinct = 0;
    uint32_t previous = 0;
    for (int y = 0; y < height; y += 8) {
        const size_t i = (static_cast<size_t>(y) * width + width / 3) * 4;
        const uint32_t p = (uint32_t(rgba[i]) << 16) | (uint32_t(rgba[i + 1]) << 8) | rgba[i + 2];
        if (p != previous) ++distinct;
        previous = p;
    }
    EXPECT_GT(distinct, 20);
}

TEST(GameSession, AScriptedDragTurnsTheViewByTheDraggedDistance) {
    // The same script named as a content path and as a file on disk (as a command line gives it).
    for (const std::string& script :
         {std::string("scripts/LookRight.json"), std::string(RANGE_CONTENT_DIR) + "/scripts/LookRight.json"}) {
        GameOptions options;
        options.display = GameOptions::Display::Headless;
        options.frames = 120;
        options.inputScript = script;
        GameSession session;
        ASSERT_TRUE(session.Start(options)) << script;
        session.Frame(1.0 / 60.0);
        engine::GameObject* player = FindInActiveScene("Player");
        ASSERT_NE(player, nullptr);
        const Varkon::PlayerCamera* look = player->GetComponent<Varkon::Player>()->Camera().Get();
        ASSERT_NE(look, nullptr);
        const float startYaw = player->GetTransform()->GetEulerAngles().y;
        session.Run();
        // 120 pixels to the right on the look area, 180 of the touch panel's 1920-wide reference
        // at 1280 wide, at 0.1 look units each, times the view's sensitivity; the drag starts once
        // the sensitivity has eased in, and the smoothing keeps the total.
        const float expected = 120.0f * (1920.0f / 1280.0f) * 0.1f * look->CurrentSensitivity();
        EXPECT_NEAR(player->GetTransform()->GetEulerAngles().y - startYaw, expected, 0.05f) << script;
    }
}

// The interface is drawn over the world: a test canvas (a bar with texts, a look area, a
// joystick and a fire button) over the first map.
TEST(GameSession, ACanvasIsDrawnOverTheMap) {
    GameOptions options;
    options.display = GameOptions::Display::Offscreen;
    options.frames = 2;
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    session.Run();
    std::vector<uint8_t> before;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(before, width, height));

    const engine::GameObject* canvas = engine::Content::LoadPrefab("prefabs/TestCanvas.json");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(engine::Instantiate(canvas), nullptr);
    session.Frame(1.0 / 60.0);
    const std::string path = std::string(RANGE_TEST_OUTPUT_DIR) + "/range-canvas.png";
    ASSERT_TRUE(engine::RenderSystem::Get()->SaveScreenshot(path));
    std::vector<uint8_t> after;
    ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(after, width, height));
    // The top bar covers the sky along the top edge; the middle of the view is still the world.
    const Rgb skyBefore = BlockAt(before, width, width / 2, 12);
    const Rgb barAfter = BlockAt(after, width, width / 2, 12);
    EXPECT_GT(std::fabs(skyBefore.b - barAfter.b) + std::fabs(skyBefore.r - barAfter.r), 0.2f);
    const Rgb middleBefore = BlockAt(before, width, width / 2, height / 2);
    const Rgb middleAfter = BlockAt(after, width, width / 2, height / 2);
    EXPECT_NEAR(middleBefore.g, middleAfter.g, 0.05f);
}

TEST(GameSession, AReportSummarisesTheRun) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.frames = 10;
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    session.Run();
    const nlohmann::json report = nlohmann::json::parse(BuildRunReport(session.Stats()));
    EXPECT_EQ(report["frames"], 10);
    EXPECT_EQ(report["scene"], "Range");
    EXPECT_TRUE(report["log"].contains("error"));
    EXPECT_EQ(session.FrameIntervals().size(), 9u) << "one interval between each two frames";
    const nlohmann::json& cost = report["frameTimePercentilesMs"];
    EXPECT_DOUBLE_EQ(cost["50"].get<double>(), report["frameTimeMedianMs"].get<double>());
    for (const nlohmann::json* p : {&cost, &report["frameIntervalPercentilesMs"]}) {
        EXPECT_GT((*p)["50"].get<double>(), 0.0) << *p;
        EXPECT_LE((*p)["50"].get<double>(), (*p)["90"].get<double>()) << *p;
        EXPECT_LE((*p)["99"].get<double>(), (*p)["99.9"].get<double>()) << *p;
    }
    EXPECT_LE(cost["99.9"].get<double>(), report["frameTimeMaxMs"].get<double>());
    // Start-up runs to the end of the first frame, and the session is part of the program's run.
    EXPECT_GT(report["sessionStartupMs"].get<double>(), 0.0);
    EXPECT_GE(report["startupMs"].get<double>(), report["sessionStartupMs"].get<double>());
    EXPECT_GT(report["framesPerSecond"].get<double>(), 0.0);
    EXPECT_TRUE(report["frameIntervalsOver33MsAfterFirstSecond"].is_number_integer());
    EXPECT_EQ(report["pacing"]["mode"], "fixed") << "headless frames are not paced without --fps";
}

// The held weapon, its rounds and the shots of the run: the metal-wall script fires the start-up
// pistol three times. Bare hands hold no rounds, so they show none rather than zero.
TEST(GameSession, TheReportNamesTheHeldWeaponItsRoundsAndTheShots) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.frames = 300;
    options.inputScript = "scripts/ShootMetal.json";
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    session.Run();
    const nlohmann::json report = nlohmann::json::parse(BuildRunReport(session.Stats()));
    const nlohmann::json& equipment = report["equipment"];
    EXPECT_EQ(equipment["item"], "Pistol");
    EXPECT_EQ(equipment["shotsFired"], 3);
    EXPECT_EQ(equipment["magazine"], 12 - 3);
    EXPECT_EQ(equipment["reserve"], 24);
    EXPECT_LT(equipment["maxDegreesOffCentre"].get<double>(), 1.5);

    RunStats bareHands;
    bareHands.equipment = RunStats::Equipment{};
    const nlohmann::json hands = nlohmann::json::parse(BuildRunReport(bareHands))["equipment"];
    EXPECT_EQ(hands["item"], "");
    EXPECT_TRUE(hands["magazine"].is_null());
    EXPECT_TRUE(hands["reserve"].is_null());
}

// A run reads the files its scenes and code refer to and no others, so content nothing uses
// costs nothing at start: broken files beside the input scripts and beside the item database
// raise no line in a run, while the validator, which reads every file, names each.
TEST(GameSession, ARunReadsNoFileNothingRefersTo) {
    testsupport::ScratchFolder folder("range-unreferenced");
    std::filesystem::copy(RANGE_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    const std::vector<std::string> unused = {"scripts/Unused.json", "items/Unused.json"};
    for (const std::string& file : unused) folder.Write(file, R"({"kind": "asset", "type": "InputScript", "fields": )");
    {
        engine::LogCapture log;
        GameOptions options;
        options.display = GameOptions::Display::Headless;
        options.frames = 10;
        options.contentRoot = folder.Path();
        GameSession session;
        ASSERT_TRUE(session.Start(options));
        session.Run();
        const RunStats stats = session.Stats();
        ASSERT_TRUE(stats.equipment.has_value());
        EXPECT_EQ(stats.equipment->item, "Pistol") << "the start-up inventory found the item database";
        for (const std::string& file : unused) EXPECT_FALSE(log.Contains(file)) << file;
    }
    engine::LogCapture log;
    {
        engine::Context validation;
        engine::Content::Initialize(folder.Path());
        engine::Content::ValidateAll();
        engine::Content::Shutdown();
    }
    for (const std::string& file : unused) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file)) << file;
}

TEST(GameSession, PercentilesInterpolateBetweenTheNearestRanks) {
    struct Case {
        std::vector<double> values;
        double percent;
        double expected;
    };
    std::vector<double> thousand;
    for (int i = 1; i <= 1000; ++i) thousand.push_back(i);
    const Case cases[] = {
        {{}, 50, 0.0},
        {{7}, 99.9, 7.0},
        {{4, 1, 3, 2}, 50, 2.5},
        {{4, 1, 3, 2}, 0, 1.0},
        {{4, 1, 3, 2}, 100, 4.0},
        {thousand, 90, 900.1},
        {thousand, 99.9, 999.001},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Percentile(c.values, c.percent), c.expected, 1e-9) << c.values.size() << " at " << c.percent;
    }
}

// --fps wins over the game's own target frame rate (the boot scene's game manager sets 60),
// which wins over the project settings' cap; --fps also paces frames off a window.
TEST(GameSession, TheCommandLineFrameCapWinsOverTheGameAndTheSettings) {
    struct Case {
        int fps;
        int gameTarget;
        int expected;
    };
    const Case cases[] = {{-1, -1, 60}, {-1, 30, 30}, {120, 30, 120}, {0, 30, 0}};
    for (const Case& c : cases) {
        GameOptions options;
        options.display = GameOptions::Display::Headless;
        options.fps = c.fps;
        GameSession session;
        ASSERT_TRUE(session.Start(options));
        engine::Application::SetTargetFrameRate(c.gameTarget);
        EXPECT_EQ(session.FrameCap(), c.expected) << c.fps << " " << c.gameTarget;
        EXPECT_EQ(session.Pacer() != nullptr, c.fps > 0) << c.fps;
    }
}
