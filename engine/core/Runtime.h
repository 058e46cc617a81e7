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
// Everything a frame works on belongs to the current engine::Context, which a world is made
// with (RuntimeSettings) and which ends it.
class Runtime {
public:
    // The most fixed steps one frame runs. A frame asks for more only when the settings make
    // steps tiny or time very fast (a frame needs 17 at the default step, frame cap and time
    // scale); the game clock then advances only by what those steps simulate, so the game runs
    // slower than asked instead of stalling its frames.
    static constexpr int kMaxFixedStepsPerFrame = 64;

    // Runs one frame of the current context that follows `realDeltaSeconds` of real time.
    static void Frame(double realDeltaSeconds);

    // Checks the current context's books: no callback list is being invoked, the object table,
    // the lifecycle's hook order and each system's own (EngineSystem::Validate). Builds with
    // RANGE_VALIDATE run it at the end of every frame; a fault is an assertion failure.
    static void Validate();

    // The current context's systems, called in the order added.
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
};

}  // namespace engine
