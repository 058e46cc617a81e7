#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

// The pacer on a clock of the test's own: frames "start" at readings the test makes up, and
// whatever the pacer asks to wait for is where the next reading goes (plus a late wake-up).

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// `frames` frames from `now` that each take `cost` to draw; before each one the caller waits for
// the pacer when it asks and wakes `late` after the time asked for. Returns when the last frame
// started.
Clock::time_point Play(FramePacer& pacer, Clock::time_point now, int frames, Clock::duration cost,
                       Clock::duration late = {}) {
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point at = pacer.NextFrameAt();
        if (at > now) now = at + late;
        pacer.FrameStarted(now);
        if (i + 1 < frames) now += cost;
    }
    return now;
}

}  // namespace

TEST(FramePacer, HoldsItsRateWhereNoVsyncHoldsTheFrames) {
    struct Case {
        const char* what;
        bool vsync;
        int refreshRate;
        int cap;
        double expectedMs;  // between frame starts
    };
    const Case cases[] = {
        {"no vsync, display rate unknown: the cap", false, 0, 60, 1000.0 / 60},
        {"no vsync: the display's rate caps a higher cap", false, 60, 144, 1000.0 / 60},
        {"no vsync: a cap below the display's rate", false, 144, 30, 1000.0 / 30},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.vsync, c.refreshRate);
        pacer.SetCap(c.cap);
        EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Sleep) << c.what;
        // Cheap frames and a wake-up 0.3 ms late each time: the rhythm holds on average.
        const Clock::time_point last = Play(pacer, kStart, 601, milliseconds(2), microseconds(300));
        EXPECT_NEAR(Ms(last - kStart) / 600.0, c.expectedMs, 0.01) << c.what;
    }
}

TEST(FramePacer, NoCapMeansNoWaiting) {
    FramePacer pacer(true, 60);
    pacer.SetCap(0);
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Free);
    const Clock::time_point last = Play(pacer, kStart, 101, milliseconds(3));
    EXPECT_EQ(last - kStart, milliseconds(300));
    EXPECT_EQ(pacer.Rate(), 0.0);
}

TEST(FramePacer, TrustsVsyncWhileTheSwapWaitsForTheDisplay) {
    FramePacer pacer(true, 60);
    pacer.SetCap(60);
    // The swap holds every frame to the refresh; the pacer never asks to wait.
    Clock::time_point now = kStart;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(pacer.NextFrameAt(), Clock::time_point::min());
        pacer.FrameStarted(now);
        now += microseconds(16'667);
    }
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Vsync);
    EXPECT_TRUE(pacer.TrustsVsync());

    // Frames slower than the display (a heavy scene) are no reason to stop trusting it.
    for (int i = 0; i < 300; ++i) {
        pacer.FrameStarted(now);
        now += milliseconds(25);
    }
    EXPECT_TRUE(pacer.TrustsVsync());
}

TEST(FramePacer, StopsTrustingVsyncThatDoesNotWaitAndCapsBySleeping) {
    struct Case {
        const char* what;
        int refreshRate;
        Clock::duration interval;  // what the swap really took
    };
    const Case cases[] = {
        {"accepted at a known 60 Hz, frames at 90 per second", 60, microseconds(11'100)},
        {"display rate unknown, frames at 140 per second", 0, microseconds(7'100)},
    };
    for (const Case& c : cases) {
        FramePacer pacer(true, c.refreshRate);
        pacer.SetCap(60);
        // The warm-up and one judged run are not held back.
        const int probe = FramePacer::kWarmUpFrames + FramePacer::kVsyncWindow + 1;
        Clock::time_point now = kStart;
        for (int i = 0; i < probe; ++i) {
            EXPECT_EQ(pacer.NextFrameAt(), Clock::time_point::min()) << c.what << ", frame " << i;
            pacer.FrameStarted(now);
            now += c.interval;
        }
        EXPECT_FALSE(pacer.TrustsVsync()) << c.what;
        EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Sleep) << c.what;
        const Clock::time_point from = Play(pacer, now, 1, c.interval);
        const Clock::time_point last = Play(pacer, from + c.interval, 120, c.interval);
        EXPECT_NEAR(Ms(last - from) / 120.0, 1000.0 / 60, 0.01) << c.what;
    }
}

TEST(FramePacer, WaitsUnderWorkingVsyncOnlyForACapBelowTheDisplay) {
    FramePacer pacer(true, 60);
    pacer.SetCap(30);
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Sleep);
    pacer.FrameStarted(kStart);
    // Half a refresh before the frame is due, so the swap meets the refresh it was meant for.
    EXPECT_NEAR(Ms(pacer.NextFrameAt() - kStart), 1000.0 / 30 - 1000.0 / 120, 0.001);
    EXPECT_TRUE(pacer.TrustsVsync());

    // The game raises its target back to the display's rate: vsync alone holds it again.
    pacer.SetCap(60);
    EXPECT_EQ(pacer.GetMode(), FramePacer::Mode::Vsync);
    EXPECT_EQ(pacer.NextFrameAt(), Clock::time_point::min());
}

TEST(FramePacer, AStallStartsTheRhythmAfreshInsteadOfRushingToCatchUp) {
    FramePacer pacer(false, 0);
    pacer.SetCap(50);
    Clock::time_point now = Play(pacer, kStart, 10, milliseconds(1));
    // One frame takes half a second (loading); the next one starts at once, and the ones after
    // it keep the full interval rather than running back to back to make up for it.
    now += milliseconds(500);
    EXPECT_LT(pacer.NextFrameAt(), now);
    pacer.FrameStarted(now);
    EXPECT_NEAR(Ms(pacer.NextFrameAt() - now), 20.0, 0.001);
    const Clock::time_point last = Play(pacer, now + milliseconds(1), 10, milliseconds(1));
    EXPECT_NEAR(Ms(last - now), 200.0, 0.001);
}
