#pragma once

#include <chrono>

// Holds frames to a rate so an idle game does not render as fast as it can. It is told when each
// frame starts and says when the next one may; the caller does the waiting, so a test can feed it
// clock readings of its own.
//
// The rate is the cap (frames per second; 0 or less: none) and, when the display's refresh rate
// is known, at most that. With vsync the swap itself waits for the display and the pacer only
// watches: a driver may accept a swap interval and not wait (a virtual display with a software
// renderer), so while vsync is trusted the intervals between frames are measured, and once most
// of a run of them come faster than the display (or, its rate unknown, than the cap) the pacer
// stops trusting vsync for good and waits itself. A cap below the display's rate is also held by
// waiting, up to half a refresh early so the swap still meets the intended refresh.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    enum class Mode {
        Free,   // no cap: frames follow one another at once
        Vsync,  // the display's vsync holds the frames
        Sleep,  // the pacer holds the frames
    };

    // `vsync`: the window's swap was set to wait for the display; `refreshRate`: the display's
    // rate in hertz, 0 when unknown.
    FramePacer(bool vsync, int refreshRate);

    // The cap for the coming frames; 0 or less for none.
    void SetCap(int framesPerSecond);
    // When the next frame should start; Clock::time_point::min() for at once.
    Clock::time_point NextFrameAt() const;
    // A frame starts at `now` (after any wait): keeps the schedule and checks vsync.
    void FrameStarted(Clock::time_point now);

    Mode GetMode() const;
    bool TrustsVsync() const { return m_Vsync; }
    // The frames per second aimed for; 0 when free.
    double Rate() const;

    // Intervals skipped at the start (loading, first uploads), then the length of each run of
    // intervals vsync is judged on.
    static constexpr int kWarmUpFrames = 10;
    static constexpr int kVsyncWindow = 30;

private:
    Clock::duration Interval() const;
    void CheckVsync(Clock::duration interval);

    bool m_Vsync;
    int m_RefreshRate;
    int m_Cap = 0;
    bool m_Started = false;
    Clock::time_point m_Last{};
    Clock::time_point m_Next{};
    int m_Intervals = 0;  // intervals seen since the first frame
    int m_WindowFrames = 0;
    int m_WindowShort = 0;
};
