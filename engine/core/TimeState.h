#pragma once

#include <cstdint>

#include "engine/core/Time.h"

namespace engine {

// The clocks behind Time, advanced by the Runtime once per frame and per fixed step.
struct Time::State {
    int64_t timeTicks = 0;           // scaled game clock at the current frame
    int64_t deltaTicks = 0;          // scaled frame time
    int64_t fixedTicks = 0;          // game time of the last fixed step
    int64_t fixedStepTicks = TicksPerSecond / 50;
    int64_t unscaledTicks = 0;
    int64_t unscaledDeltaTicks = 0;
    int64_t maxDeltaTicks = TicksPerSecond / 3;
    int64_t frameCount = 0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    bool inFixedStep = false;
};

}  // namespace engine
