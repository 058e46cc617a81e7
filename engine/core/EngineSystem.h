#pragma once

namespace engine {

// A platform system driven by the frame loop (physics, animation, rendering, audio...).
// Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Start of a frame, before any hook runs (input polling, audio streaming).
    virtual void BeginFrame() {}
    // After the fixed hooks of one fixed step: simulate the step, then deliver its reports.
    virtual void FixedStep() {}
    // After frame hooks and timed sequences: evaluate animation.
    virtual void Animate() {}
    // After late hooks and deferred destroys.
    virtual void Render() {}
    // At the end of every frame in builds with RANGE_VALIDATE: checks the system's own books; a
    // fault is an assertion failure.
    virtual void Validate() const {}
};

}  // namespace engine
