#pragma once

#include <algorithm>

namespace engine {

// How much work the character mover does in one move, and the small distances it rounds by. The
// defaults are what every CharacterController uses. Clamped() brings any value into the ranges
// below, so no setting can stall a move or push the capsule through a wall.
struct MoverSettings {
    // Most sweeps (or overlap tests) one pass may take; this bounds the cost of a move.
    static constexpr int MaxIterations = 16;
    // Most hits one move can keep for the hit hooks.
    static constexpr int HitCapacity = 16;
    // Largest gap kept from a surface: the step back from it is not swept, so it must stay small.
    static constexpr float MaxContactOffset = 0.01f;

    // Metres left between the capsule and a surface it stopped at, so the next sweep starts clear
    // of the surface instead of grazing it. 0, negative or NaN: no gap, so a sweep may start
    // touching what the last one met; above MaxContactOffset counts as MaxContactOffset.
    float contactOffset = 0.001f;
    // Metres: motion shorter than this is not swept, and a step lift or a step's gain no longer
    // than this does not count. 0, negative or NaN: 0, so a pass runs until nothing is in the way
    // or its sweeps run out; huge: no motion sideways or down at all (a rise still goes).
    float minMove = 1e-5f;
    // Sweeps per sideways pass; each meets one wall and turns the rest of the motion along it.
    // 0 or negative: no sideways motion at all; above MaxIterations counts as MaxIterations.
    int sideIterations = 4;
    // Sweeps per downward pass; each meets one surface, and the pass slides down steep ones until
    // it stands. 0 or negative: no downward motion and never on the ground; above MaxIterations
    // counts as MaxIterations.
    int downIterations = 3;
    // Push-outs before each move while the capsule is sunk into something deeper than half the
    // skin (something moved into it, or it was placed there); each costs an overlap test. 0 or
    // negative: never pushed out; above MaxIterations counts as MaxIterations.
    int depenetrationIterations = 4;
    // Hits one move reports to the OnControllerColliderHit hooks: the first ones met on the path
    // it took. 0 or negative: none; above HitCapacity counts as HitCapacity.
    int maxHits = 16;

    // These settings with every value brought into its range.
    MoverSettings Clamped() const {
        MoverSettings s = *this;
        s.contactOffset = contactOffset > 0.0f ? std::min(contactOffset, MaxContactOffset) : 0.0f;
        s.minMove = minMove > 0.0f ? minMove : 0.0f;
        s.sideIterations = std::clamp(sideIterations, 0, MaxIterations);
        s.downIterations = std::clamp(downIterations, 0, MaxIterations);
        s.depenetrationIterations = std::clamp(depenetrationIterations, 0, MaxIterations);
        s.maxHits = std::clamp(maxHits, 0, HitCapacity);
        return s;
    }
};

}  // namespace engine
