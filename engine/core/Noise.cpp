#include "engine/core/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr uint32_t PermutationSeed = 0x2F6B1C3Du;

// 256 shuffled values, stored twice so a hash of two lattice coordinates never needs a wrap.
struct Permutation {
    std::array<uint8_t, 512> p{};

    Permutation() {
        RandomStream stream(PermutationSeed);
        std::array<uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
        for (int i = 255; i > 0; --i) {
            int j = stream.Range(0, i + 1);
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const Permutation& Table() {
    static const Permutation table;
    return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// One of eight gradients (four diagonals, four axes), dotted with the offset from the corner.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Lattice cell of a coordinate, wrapped to the table size. fmod keeps this defined for any
// finite input, however large.
int Cell(float floored) {
    double wrapped = std::fmod(static_cast<double>(floored), 256.0);
    if (wrapped < 0.0) wrapped += 256.0;
    return static_cast<int>(wrapped) & 255;
}

}  // namespace

float Noise::Perlin(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Table().p;
    float fx = std::floor(x), fy = std::floor(y);
    int xi = Cell(fx), yi = Cell(fy);
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);

    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];

    float bottom = Mathf::LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u);
    float top = Mathf::LerpUnclamped(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u);
    float n = Mathf::LerpUnclamped(bottom, top, v);
    // n lies in [-1, 1] for these gradients; the clamp guards against rounding at the edges.
    return Mathf::Clamp01(0.5f + 0.5f * n);
}

}  // namespace engine
