#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

// The figures of a run that the report (app/RunReport.h) lists: a plain value, filled by
// GameSession::Stats from its frame records and the running world, so the report needs neither.
struct RunStats {
    // How frames were held to their rate; a run without a pacer (off a window, no --fps) is
    // "fixed" and lists nothing else.
    struct Pacing {
        bool paced = false;
        std::string mode = "fixed";  // "free", "vsync", "vsync+sleep" or "sleep" when paced
        int cap = 0;
        double rate = 0.0;
        int swapInterval = 0;
        int refreshRate = 0;
    };
    // The first Player of the world.
    struct Player {
        engine::Vec3 position;
        engine::Vec3 rotation;  // Euler angles, degrees
        float health = 0.0f;
        float stamina = 0.0f;
    };

    // The first player's equipment: what it holds, its rounds and the shots of the run.
    struct Equipment {
        std::string item;     // the held item's name; empty for bare hands
        bool firearm = false;  // a weapon with a magazine: the two counts below are its rounds
        int magazine = 0;
        int reserve = 0;
        int shotsFired = 0;
        // The largest angle between a shot's landing and the middle of the view (ShotLog).
        float maxDegreesOffCentre = 0.0f;
    };

    // What a long run must hold to (RunProbe): resident memory and live objects after the first
    // simulated minute and at the end, and the non-finite value check.
    struct Sample {
        size_t residentBytes = 0;
        size_t liveObjects = 0;
    };
    struct Soak {
        double simulatedSeconds = 0.0;
        std::optional<Sample> oneMinute;  // none for a run shorter than a minute
        std::optional<Sample> end;
        int nanChecks = 0;
        std::string nan;  // the first object found with a non-finite transform or vital; empty: none
    };

    int frames = 0;
    // The real cost of each recorded frame and the real intervals between frame starts, in
    // seconds (the session's sample rings: the percentiles are taken over them).
    std::vector<double> frameSeconds;
    std::vector<double> frameIntervals;
    double maxFrameSeconds = 0.0;
    int slowFramesAfterFirstSecond = 0;
    double framesPerSecond = 0.0;
    // From the program's start and from the session's start to the end of the first frame.
    double startupSeconds = 0.0;
    double sessionStartupSeconds = 0.0;
    Pacing pacing;
    std::string scene;  // the active scene
    std::optional<Player> player;
    std::optional<Equipment> equipment;
    size_t infoLines = 0;
    size_t warningLines = 0;
    size_t errorLines = 0;
    uint64_t stateHash = 0;  // HashWorldState (app/StateHash.h)
    Soak soak;
};

// The world's part of the figures: the active scene, the first player and its equipment, the log
// line counts and the state hash.
void FillWorldStats(RunStats& stats);
