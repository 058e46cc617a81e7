#include <gtest/gtest.h>

#include "app/GameSession.h"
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
