/*
 * Tests RANGE_ASSERT in whichever of its two forms the build selects: stopping with a message, or
 * leaving the condition unevaluated.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

#if defined(RANGE_ASSERTIONS)

TEST(AssertDeathTest, AFailedCheckStopsWithItsMessageConditionFileAndLine) {
    // The threadsafe style reruns the test binary for the death statement instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int evaluated = 0;
    RANGE_ASSERT(++evaluated == 1, "not reached");
    EXPECT_EQ(evaluated, 1);
    EXPECT_DEATH(RANGE_ASSERT(evaluated == 2, "the count is off"),
                 "AssertTest\\.cpp:[0-9]+: assertion failed: the count is off \\(evaluated == 2\\)");
}

#else

TEST(Assert, ChecksCompileOutWithoutEvaluatingTheirCondition) {
    int evaluated = 0;
    RANGE_ASSERT(++evaluated == 2, "never evaluated");
    EXPECT_EQ(evaluated, 0);
}

#endif
