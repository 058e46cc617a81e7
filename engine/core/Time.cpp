/*
 * Answers clock queries from the current core's tick counters and converts between ticks and
 * seconds. The counters stay integers and are turned into floating point only on reading, so
 * rounding in a result does not feed back into the clock. The setters keep the step and the frame
 * limit at one tick or more.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CoreStates.h"
#include "engine/core/TimeState.h"

namespace engine {

Time::State& Time::GetState() { return Context::CurrentCore().time; }

int64_t Time::SecondsToTicks(double seconds) {
    // Saturates at 2^62 ticks (some 20,000 years) either way, so the sum of two stays inside
    // int64; NaN is 0.
    constexpr int64_t kLimit = int64_t{1} << 62;
    // Rounding to the nearest tick absorbs float error: 0.02f is slightly below 0.02 and gives
    // about 143999.997, which becomes 144000, the same as the default step of TicksPerSecond / 50.
    // Truncation would lose a tick.
    const double ticks = seconds * static_cast<double>(TicksPerSecond);
    if (!(ticks == ticks)) return 0;
    // The limits are compared as doubles before the conversion, since rounding a value outside
    // int64 has no defined result.
    if (ticks >= static_cast<double>(kLimit)) return kLimit;
    if (ticks <= -static_cast<double>(kLimit)) return -kLimit;
    return static_cast<int64_t>(std::llround(ticks));
}
double Time::TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond); }

float Time::time() {
    const State& s = GetState();
    return static_cast<float>(TicksToSeconds(s.inFixedStep ? s.fixedTicks : s.timeTicks));
}
int64_t Time::timeTicks() {
    const State& s = GetState();
    return s.inFixedStep ? s.fixedTicks : s.timeTicks;
}
float Time::deltaTime() {
    const State& s = GetState();
    return s.inFixedStep ? static_cast<float>(TicksToSeconds(s.fixedStepTicks))
                         : static_cast<float>(TicksToSeconds(s.deltaTicks));
}
float Time::fixedDeltaTime() { return static_cast<float>(TicksToSeconds(GetState().fixedStepTicks)); }
float Time::fixedTime() { return static_cast<float>(TicksToSeconds(GetState().fixedTicks)); }
float Time::timeScale() { return GetState().timeScale; }
float Time::unscaledTime() { return static_cast<float>(TicksToSeconds(GetState().unscaledTicks)); }
float Time::unscaledDeltaTime() { return static_cast<float>(TicksToSeconds(GetState().unscaledDeltaTicks)); }
double Time::realtimeSinceStartup() { return GetState().realtime; }
float Time::maximumDeltaTime() { return static_cast<float>(TicksToSeconds(GetState().maxDeltaTicks)); }
int64_t Time::frameCount() { return GetState().frameCount; }
bool Time::inFixedTimeStep() { return GetState().inFixedStep; }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
    GetState().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    // At most an hour, so that a frame's worth of steps is far inside the tick range.
    const int64_t ticks = SecondsToTicks(seconds);
    // Zero, negative and NaN input all end at one tick, so a step always moves time forward.
    GetState().fixedStepTicks = std::clamp<int64_t>(ticks, 1, 3600 * TicksPerSecond);
}

void Time::SetMaximumDeltaTime(float seconds) {
    int64_t ticks = SecondsToTicks(seconds);
    GetState().maxDeltaTicks = ticks > 0 ? ticks : 1;
}

}  // namespace engine
