#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Vec3.h"

namespace engine {

class Transform;

// What a tween does when it reaches its end: stop there, or turn round and run back, forever.
enum class TweenLoop : uint8_t { Once, PingPong };

// Identifies a running tween, for stopping it. Stale handles are harmless.
struct TweenHandle {
    static constexpr uint32_t InvalidIndex = 0xFFFFFFFFu;
    uint32_t index = InvalidIndex;
    uint32_t generation = 0;

    bool IsValid() const { return index != InvalidIndex; }
    bool operator==(const TweenHandle&) const = default;
};

// Linear motion of a transform's world position, on scaled game time, advanced by the frame loop
// after the timed sequences (Runtime::Frame). A tween belongs to the transform it moves, not to
// whoever started it: it stops by itself once that transform is destroyed. Progress is read from
// the game clock in ticks, so a loop that runs for hours keeps its legs exactly `duration` long.
class Tween {
public:
    // Moves `target` from its current world position to `to` over `duration` seconds (one leg);
    // PingPong then runs back and forth for good. A duration of 0 or less, or not finite, puts the
    // target at `to` at once and returns an invalid handle. A null target gives an invalid handle.
    static TweenHandle Move(Transform* target, Vec3 to, float duration, TweenLoop loop = TweenLoop::Once);

    static void Kill(TweenHandle handle);
    // False once the tween was killed, reached its end or lost its target.
    static bool IsRunning(TweenHandle handle);
    // Tweens holding a slot; one whose target died is dropped at the next update.
    static size_t RunningCount();

    // Frame phase: places every tweened transform for the current game time and drops the tweens
    // whose target is gone or that reached their end.
    static void Update();
    // Forgets every tween (engine shutdown).
    static void Clear();
};

}  // namespace engine
