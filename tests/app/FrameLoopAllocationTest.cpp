#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ShotLog.h"
#include "tests/support/AllocationCounter.h"

// The game's own frame loop (pacing, the rings of frame samples) on the first map, standing
// still: once warmed up, frames allocate nothing.
TEST(FrameLoop, SteadyPacedFramesAllocateNothing) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.frames = 660;
    options.fps = 1000;  // paced off a window, so the pacer's wait runs too
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    // Ten seconds of game time: the map's particle effects reach their steady count, and
    // the renderer's lists their size, within them.
    for (int i = 0; i < 600; ++i) session.Frame(1.0 / 60.0);
    const long before = testsupport::Allocations();
    session.Run();
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_EQ(session.FramesRun(), 660);
    ASSERT_NE(session.Pacer(), nullptr);
    EXPECT_EQ(session.Pacer()->GetMode(), FramePacer::Mode::Sleep);
}

// The rifle from the catalogue fired in full auto: once a first magazine and its empty reload
// have warmed the shot's lists, its sounds, the surfaces' pooled impacts and the HUD's digits, the
// second magazine (rays, damage, pushes, impacts, the HUD following every round) allocates nothing.
TEST(FrameLoop, FiringARifleMagazineAllocatesNothingOnceWarm) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.inputScript = std::string(RANGE_FIXTURES_DIR) + "/input/scripts/RifleMagazines.json";
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    const auto runUntil = [&session](double seconds) {
        while (session.FramesRun() < static_cast<int>(seconds * 60.0)) session.Frame(1.0 / 60.0);
    };
    runUntil(10.8);
    const ShotLog* shots = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (root->GetName() == "Player") shots = root->GetComponent<ShotLog>();
    }
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->ShotsFired(), 30);
    const long before = testsupport::Allocations();
    runUntil(15.9);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_EQ(shots->ShotsFired(), 60);
}
