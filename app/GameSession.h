#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/RunProbe.h"
#include "app/RunStats.h"
#include "engine/core/Context.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "game/bot/PlayBot.h"
#include "game/bot/PlayBotSettings.h"

// One run of the game: starts the engine and its systems in a context of its own (current from
// Start to Shutdown), loads the first scene, runs frames and shuts everything down again. The
// executable and the tests that play the shipped content both go through it, so both see the
// same start-up.
class GameSession {
public:
    using Clock = std::chrono::steady_clock;

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // False (with a message on standard error) when the engine cannot start: no display for a
    // window, no GL for offscreen drawing, no scene list, a scene that does not load or is not a
    // scene, a map the game manager does not have, an input script that cannot be played.
    bool Start(const GameOptions& options);
    // Runs frames until the frame count is reached or the game quits. In a window the frames
    // follow real time, paced to the frame cap (see FramePacer); offscreen and headless frames
    // are a fixed 1/60 s of game time, so runs with the same seed and script replay exactly, and
    // are only paced in real time when --fps asks for it. A played script that records its frame
    // steps (a recording) sets the step of each frame instead, in a window too.
    void Run();
    // One frame of `deltaSeconds` of game time; its real cost is recorded for the report. With
    // --record its input is recorded too.
    void Frame(double deltaSeconds);
    // Writes the screenshot, the report and the input recording the options asked for. True when
    // each asked for was written.
    bool Finish();
    void Shutdown();

    // The real cost of each frame run and the real interval between frame starts, in seconds:
    // every frame up to kFrameSampleCapacity, then the most recent ones (fixed rings, so a long
    // session in a window neither grows nor allocates in its frame loop). The maximum cost covers
    // every frame.
    static constexpr size_t kFrameSampleCapacity = size_t{1} << 16;
    int FramesRun() const { return m_FramesRun; }
    const std::vector<double>& FrameSeconds() const { return m_FrameSeconds; }
    const std::vector<double>& FrameIntervals() const { return m_FrameIntervals; }
    double MaxFrameSeconds() const { return m_MaxFrameSeconds; }
    // Intervals between frames longer than 33 ms, counted from one second after the first frame.
    int SlowFramesAfterFirstSecond() const { return m_SlowFrames; }
    // From the program's start (its static initialisation, before main) and from Start to the
    // end of the first frame; 0 before it.
    double StartupSeconds() const;
    double SessionStartupSeconds() const;
    // Frames per second from the first frame's start to the last one's end; 0 before a frame.
    double MeasuredFramesPerSecond() const;
    // The pacer of a window (or of a run given --fps); none otherwise.
    const FramePacer* Pacer() const { return m_Pacer ? &*m_Pacer : nullptr; }
    // The cap the frames are held to now: --fps, else the game's target frame rate, else the
    // project settings' cap (the display's rate may lower it further).
    int FrameCap() const;
    const GameOptions& Options() const { return m_Options; }
    // The bot playing this session (--bot); none otherwise.
    const PlayBot* Bot() const { return m_Bot ? &*m_Bot : nullptr; }
    // The figures the report lists: the frame records above, the pacing, and the world's part
    // (FillWorldStats). Copies the sample rings: for the end of a run, not for every frame.
    RunStats Stats() const;

private:
    bool StartRenderer();
    bool StartInputScript();
    void StartBot();
    bool LoadFirstScene();
    bool StartMap(const std::string& scene);
    void WaitForNextFrame();
    double NextFrameStep(double fallback);
    bool WriteRecording() const;
    void RecordFrame(Clock::time_point begin, Clock::time_point end);
    RunStats::Pacing PacingStats() const;

    GameOptions m_Options;
    std::vector<double> m_FrameSeconds;
    std::vector<double> m_FrameIntervals;
    double m_MaxFrameSeconds = 0.0;
    int m_FramesRun = 0;
    int m_SlowFrames = 0;
    int m_SettingsFrameCap = 60;
    std::optional<FramePacer> m_Pacer;
    std::optional<engine::InputRecorder> m_Recorder;
    std::optional<PlayBot> m_Bot;
    RunProbe m_Probe;
    std::vector<engine::InputScript::FrameStep> m_ScriptFrameSteps;  // of the played script
    size_t m_NextScriptFrameStep = 0;
    std::optional<double> m_ScriptFrameStep;  // none before the script's first
    std::unique_ptr<engine::Context> m_Context;
    Clock::time_point m_SessionStart{};
    Clock::time_point m_FirstFrameStart{};
    Clock::time_point m_FirstFrameEnd{};
    Clock::time_point m_LastFrameStart{};
    Clock::time_point m_LastFrameEnd{};
    bool m_Started = false;
};
