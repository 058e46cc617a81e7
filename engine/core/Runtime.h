#pragma once

#include <vector>

namespace engine {

class EngineSystem;

struct RuntimeSettings {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    unsigned randomSeed = 0x5EED1234u;
};

// The frame loop. One frame, in order:
//   queued main-thread work, pending scene loads, start hooks;
//   zero or more fixed steps (fixed hooks, then each system's FixedStep: simulation and reports);
//   frame hooks; timed sequences (next-frame, seconds and real-time waits); tweens; animation;
//   late hooks; deferred destroys; render; end-of-frame waits; freeing destroyed objects.
// Start hooks also run before the fixed, frame and late phases for components enabled since.
class Runtime {
public:
    static void Initialize(const RuntimeSettings& settings = {});
    // Unloads every scene (disabled and destroyed hooks run), stops all sequences, resets clocks.
    static void Shutdown();
    static bool IsInitialized();

    // Runs one frame that follows `realDeltaSeconds` of real time.
    static void Frame(double realDeltaSeconds);

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
};

}  // namespace engine
