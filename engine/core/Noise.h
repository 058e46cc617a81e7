#pragma once

namespace engine {

// Smooth pseudo-random noise for procedural variation (camera shake, wind, terrain detail).
// The output is the same on every platform and every run.
struct Noise {
    // Gradient noise in [0, 1]: 0.5 at every integer lattice point, continuous with continuous
    // first derivatives elsewhere. Non-finite input gives 0.5.
    static float Perlin(float x, float y);
};

}  // namespace engine
