/*
 * Checks Perlin noise through properties instead of stored samples: its value at whole
 * coordinates, its range, its smoothness, its repetition and its answer to non-finite input. The
 * calls keep no state between them, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Noise.h"

using engine::Noise;

TEST(Noise, LatticePointsSitAtOneHalf) {
    // Includes negative and very large whole numbers, so that finding the cell and wrapping it are
    // tried far from the origin too.
    const float coords[] = {0.0f, 1.0f, -1.0f, 7.0f, -256.0f, 255.0f, 256.0f, 1000003.0f, -8388608.0f};
    for (float x : coords)
        for (float y : coords) EXPECT_EQ(Noise::Perlin(x, y), 0.5f) << x << ", " << y;
}

TEST(Noise, StaysInUnitRangeAndUsesMostOfIt) {
    // Both start at the opposite end of the range, so the first sample replaces them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = -400; i < 400; ++i) {
        for (int j = -400; j < 400; j += 7) {
            float v = Noise::Perlin(i * 0.137f, j * 0.091f);
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
    }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(Noise, IsContinuousAcrossCellBorders) {
    // Small steps, including across integer borders and through negative coordinates, give small
    // changes; a wrong corner or fade would jump here.
    const float step = 1e-3f;
    for (float x = -3.0f; x < 3.0f; x += step) {
        // A sloped line crosses whole numbers on both axes, at different moments.
        float y = 0.37f + x * 0.5f;
        float a = Noise::Perlin(x, y);
        float b = Noise::Perlin(x + step, y);
        float c = Noise::Perlin(x, y + step);
        ASSERT_LT(std::fabs(a - b), 0.01f) << x << ", " << y;
        ASSERT_LT(std::fabs(a - c), 0.01f) << x << ", " << y;
    }
}

TEST(Noise, VariesBetweenCellsAndRepeatsForTheSameInput) {
    float first = Noise::Perlin(0.5f, 0.5f);
    bool varies = false;
    // Two cells may agree by chance, so one difference among fifteen is enough.
    for (int i = 1; i < 16; ++i) varies = varies || Noise::Perlin(i + 0.5f, 0.5f) != first;
    EXPECT_TRUE(varies);
    EXPECT_EQ(Noise::Perlin(12.34f, -5.67f), Noise::Perlin(12.34f, -5.67f));
    // The table repeats every 256 cells.
    EXPECT_NEAR(Noise::Perlin(3.25f, 4.75f), Noise::Perlin(3.25f + 256.0f, 4.75f), 1e-4f);
}

TEST(Noise, NonFiniteInputGivesOneHalf) {
    // NaN and infinity have no cell, and converting them to an integer is undefined.
    EXPECT_EQ(Noise::Perlin(NAN, 1.5f), 0.5f);
    EXPECT_EQ(Noise::Perlin(0.5f, INFINITY), 0.5f);
    EXPECT_EQ(Noise::Perlin(-INFINITY, -INFINITY), 0.5f);
}
