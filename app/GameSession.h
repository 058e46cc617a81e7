#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

// One run of the game: starts the engine and its systems, loads the first scene, runs frames and
// shuts everything down again. The executable and the tests that play the shipped content both
// go through it, so both see the same start-up.
class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // False (with a message on standard error) when the engine cannot start: no display for a
    // window, no GL for offscreen drawing, no scene list, a scene that does not load.
    bool Start(const GameOptions& options);
    // Runs frames until the frame count is reached or the game quits. In a window the frames
    // follow real time and the target frame rate; offscreen and headless frames are a fixed
    // 1/60 s, so runs with the same seed and script replay exactly.
    void Run();
    // One frame of `deltaSeconds` of game time; its real cost is recorded for the report.
    void Frame(double deltaSeconds);
    // Writes the screenshot and the report the options asked for. True when both (or neither)
    // were written.
    bool Finish();
    void Shutdown();

    // The real cost of each frame run, in seconds: every frame up to kFrameSampleCapacity, then
    // the most recent ones (a fixed ring, so a long session in a window neither grows nor
    // allocates in its frame loop). The maximum covers every frame.
    static constexpr size_t kFrameSampleCapacity = size_t{1} << 16;
    int FramesRun() const { return m_FramesRun; }
    const std::vector<double>& FrameSeconds() const { return m_FrameSeconds; }
    double MaxFrameSeconds() const { return m_MaxFrameSeconds; }
    const GameOptions& Options() const { return m_Options; }

private:
    bool StartRenderer();
    bool LoadFirstScene();

    GameOptions m_Options;
    std::vector<double> m_FrameSeconds;
    double m_MaxFrameSeconds = 0.0;
    int m_FramesRun = 0;
    bool m_Started = false;
};
