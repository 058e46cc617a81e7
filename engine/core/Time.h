#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct CoreStates;
}

// The engine's clocks. Game time is kept in integer ticks so that summing fixed steps never
// drifts: 1/60 s is exactly 120000 ticks, and 36000 such steps are exactly 600 s.
//
// - time(): scaled game clock in seconds, the same all through a frame; inside a fixed step it
//   reads the fixed-step time. It stands still at time scale 0.
// - deltaTime(): scaled frame time (the fixed step length inside a fixed step); 0 at scale 0.
// - unscaledTime()/unscaledDeltaTime(): the same on real frame time, ignoring the time scale.
// - realtimeSinceStartup(): real seconds since the engine started.
class Time {
public:
    static constexpr int64_t TicksPerSecond = 7'200'000;

    static float time();
    static float deltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static float maximumDeltaTime();
    static int64_t frameCount();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);

    // Game time in ticks, for exact scheduling.
    static int64_t timeTicks();
    static int64_t SecondsToTicks(double seconds);
    static double TicksToSeconds(int64_t ticks);

private:
    friend class Runtime;
    friend struct detail::CoreStates;
    struct State;
    static State& GetState();
};

}  // namespace engine
