/*
 * Checks seeded random streams for two things: that a seed replays the same draws, and that the
 * results keep to their ranges and spread evenly. Most tests build their own RandomStream with a
 * fixed seed, so a failure repeats on each run. The last one uses the process-wide stream behind
 * Random and seeds it first, because earlier users may have advanced it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Quat;
using engine::Random;
using engine::RandomStream;
using engine::Vec2;
using engine::Vec3;

TEST(RandomStream, SameSeedReplaysTheSameSequence) {
    RandomStream a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        // Different seeds may share a single draw by chance, so one difference in the whole run is
        // enough.
        differs = differs || va != c.NextUInt();
    }
    EXPECT_TRUE(differs);

    std::vector<float> first;
    a.InitState(7);
    for (int i = 0; i < 10; ++i) first.push_back(a.Range(-5.0f, 5.0f));
    // Seeding again restarts the sequence however many draws came before, so the floats match
    // exactly.
    a.InitState(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(-5.0f, 5.0f), first[i]);
}

// Recorded runs replay from a seed on every platform, so the stream itself must never change
// silently. These are the first draws for seed 0; update them only on purpose.
TEST(RandomStream, OutputForAKnownSeedIsStable) {
    RandomStream s(0);
    const uint32_t expected[] = {0xDEC9045Du, 0x9A089D75u, 0xAB77D362u, 0xC3E16405u};
    for (uint32_t e : expected) EXPECT_EQ(s.NextUInt(), e);
}

TEST(RandomStream, ValueAndFloatRangeStayWithinBothEnds) {
    RandomStream s(1);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float v = s.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);

        // Neither 0.1 nor 0.3 is exact in binary, so scaling a draw into the range could round
        // just past an end.
        float r = s.Range(0.1f, 0.3f);
        ASSERT_TRUE(r >= 0.1f && r <= 0.3f) << r;
        // Reversed float bounds still give values between the two, whereas the int overload
        // returns its first argument.
        float reversed = s.Range(3.0f, -2.0f);
        ASSERT_TRUE(reversed >= -2.0f && reversed <= 3.0f) << reversed;
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
    EXPECT_EQ(s.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomStream, IntRangeExcludesItsMaximum) {
    struct Case { int min, max; };
    // The last two pairs sit at the limits of int, where careless arithmetic on the bounds
    // overflows.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {10, 17}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    RandomStream s(9);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = s.Range(c.min, c.max);
            ASSERT_TRUE(v >= c.min && v < c.max) << v << " from [" << c.min << ", " << c.max << ")";
            seen.insert(v);
        }
        // At most seven values are possible, so 2000 draws leave practically no chance of missing
        // one. The difference is taken in long long to stay clear of int overflow.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min)
            << "every value should turn up in [" << c.min << ", " << c.max << ")";
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int.
        int v = s.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomStream, EmptyOrReversedIntRangeReturnsMinimum) {
    RandomStream s(3);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(s.Range(5, 5), 5);
        EXPECT_EQ(s.Range(5, -3), 5);
    }
}

TEST(RandomStream, UnitShapesHaveTheRightLengths) {
    RandomStream s(11);
    Vec3 sum;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(s.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(s.InsideUnitCircle().SqrMagnitude(), 1.0f);
        Vec3 on = s.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sum += on;
        Quat q = s.RotationUniform();
        ASSERT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f);
    }
    // Directions spread over the whole sphere rather than one side.
    EXPECT_LT((sum / 5000.0f).Magnitude(), 0.05f);
}

TEST(RandomStream, UniformRotationsCoverEveryDirection) {
    RandomStream s(5);
    int forwardHalf[3] = {};
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        Vec3 f = s.RotationUniform() * Vec3::Forward();
        if (f.x > 0) ++forwardHalf[0];
        if (f.y > 0) ++forwardHalf[1];
        if (f.z > 0) ++forwardHalf[2];
    }
    // Expects 3000 of 6000 within 300. The standard deviation is about 39, so only a real bias
    // fails.
    for (int count : forwardHalf) EXPECT_NEAR(count, n / 2, n * 0.05);
}

TEST(Random, SharedStreamReplaysAfterSeeding) {
    Random::InitState(1234);
    float a = Random::Value();
    // Both calls draw from the same stream, so the replay has to make them in the same order.
    int b = Random::Range(0, 100);
    Random::InitState(1234);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
    EXPECT_EQ(&Random::Stream(), &Random::Stream());
}
