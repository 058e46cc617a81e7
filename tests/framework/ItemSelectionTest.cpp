/*
 * Checks how one item is picked from a list, with the caller keeping the index of the last pick
 * and passing it by reference. Select returns a pointer to the chosen element and writes its index
 * back, so successive calls continue from each other, even across methods. Excluding the last pick
 * also reorders the caller's list, so an index is valid only for the list's current order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/content/ReorderableArray.h"
#include "engine/core/Random.h"
#include "framework/effects/ItemSelection.h"

using Varkon::ItemSelection;
using Method = ItemSelection::Method;

namespace {

constexpr Method kMethods[] = {Method::Random, Method::RandomExcludeLast, Method::Sequence};

}  // namespace

TEST(ItemSelection, GivesNoneForAnEmptyOrMissingListAndLeavesLastAlone) {
    for (const Method method : kMethods) {
        std::vector<int> empty;
        engine::ReorderableArray<int> emptyArray;
        int last = 5;
        EXPECT_EQ(ItemSelection::Select(empty, last, method), nullptr);
        // The cast chooses the overload, as a bare nullptr would fit both pointer types.
        EXPECT_EQ(ItemSelection::Select(static_cast<std::vector<int>*>(nullptr), last, method), nullptr);
        EXPECT_EQ(ItemSelection::Select(emptyArray, last, method), nullptr);
        EXPECT_EQ(ItemSelection::Select(static_cast<engine::ReorderableArray<int>*>(nullptr), last, method), nullptr);
        EXPECT_EQ(last, 5) << static_cast<int>(method);
    }
}

TEST(ItemSelection, SequenceStepsOnFromLastAndWraps) {
    struct Case {
        int last;
        int expected;
    };
    // An index outside the list is reduced before stepping on: 7 % 3 is 1, so 2 follows. For -8
    // the remainder is -2, one step gives -1, and wrapping gives 2. Reducing first also keeps
    // INT_MAX + 1 from overflowing.
    const Case cases[] = {{-1, 0}, {0, 1}, {2, 0}, {-8, 2}, {7, 2}, {INT_MAX, (INT_MAX % 3 + 1) % 3}, {INT_MIN, 2}};
    for (const Case c : cases) {
        std::vector<char> items = {'a', 'b', 'c'};
        int last = c.last;
        const char* picked = ItemSelection::Select(items, last, Method::Sequence);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(last, c.expected) << "from " << c.last;
        EXPECT_EQ(*picked, items[static_cast<size_t>(c.expected)]);
    }

    std::vector<char> items = {'a', 'b', 'c'};
    std::string played;
    int last = -1;
    for (int i = 0; i < 7; ++i) played += *ItemSelection::Select(items, last, Method::Sequence);
    EXPECT_EQ(played, "abcabca");
}

TEST(ItemSelection, RandomExcludeLastNeverRepeatsThePreviousPick) {
    std::vector<std::string> one = {"only"};
    int last = 4;
    // A single element has no alternative, so it is repeated, and the stale index 4 becomes 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*ItemSelection::Select(one, last, Method::RandomExcludeLast), "only");
    EXPECT_EQ(last, 0);

    std::vector<std::string> two = {"a", "b"};
    last = -1;
    std::string previous = *ItemSelection::Select(two, last, Method::RandomExcludeLast);
    for (int i = 0; i < 20; ++i) {
        const std::string next = *ItemSelection::Select(two, last, Method::RandomExcludeLast);
        EXPECT_NE(next, previous) << "two elements alternate strictly";
        previous = next;
    }

    engine::ReorderableArray<int> five({0, 1, 2, 3, 4});
    last = 99;  // out of range: clamped
    int previousValue = -1;
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 300; ++i) {
        const int value = *ItemSelection::Select(five, last, Method::RandomExcludeLast);
        // Values are compared rather than indices, because the list is reordered between picks and
        // an index can stand for another item.
        EXPECT_NE(value, previousValue);
        // The previous pick sits at index 0, so the new one comes from 1 to 4.
        EXPECT_GE(last, 1);
        EXPECT_LT(last, 5);
        ++seen[static_cast<size_t>(value)];
        previousValue = value;
    }
    for (int count : seen) EXPECT_GT(count, 0);
}

TEST(ItemSelection, RandomExcludeLastReordersTheListAndALaterSequenceFollowsTheNewOrder) {
    std::vector<char> items = {'a', 'b', 'c', 'd'};
    int last = 2;
    const char picked = *ItemSelection::Select(items, last, Method::RandomExcludeLast);
    // Index 2 was swapped with index 0, turning abcd into cbad; the pick is then b, a or d.
    EXPECT_EQ(items[0], 'c') << "the previous pick moved to the front";
    EXPECT_EQ(items[2], 'a');
    EXPECT_NE(picked, 'c');
    EXPECT_EQ(items[static_cast<size_t>(last)], picked);

    // The sequence continues in the new order: had d been picked at index 3, the next would be
    // index 0, now c.
    const int expectedIndex = (last + 1) % 4;
    const char expected = items[static_cast<size_t>(expectedIndex)];
    EXPECT_EQ(*ItemSelection::Select(items, last, Method::Sequence), expected);
    EXPECT_EQ(last, expectedIndex);
}

TEST(ItemSelection, RandomPicksReplayFromTheEngineStreamAndAnUnknownMethodGivesTheFirst) {
    // Each draw starts with a fresh list and index, so the random state alone decides whether two
    // runs agree.
    const auto draw = [] {
        std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7};
        std::vector<int> picks;
        int last = 0;
        for (int i = 0; i < 32; ++i) picks.push_back(*ItemSelection::Select(items, last, Method::Random));
        return picks;
    };
    engine::Random::InitState(11);
    const auto first = draw();
    engine::Random::InitState(11);
    EXPECT_EQ(draw(), first);
    for (int pick : first) {
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, 8);
    }

    std::vector<int> items = {7, 8, 9};
    int last = 2;
    EXPECT_EQ(*ItemSelection::Select(items, last, static_cast<Method>(42)), 7);
    // The index is written back here too, so a later sequence would go on from the first item.
    EXPECT_EQ(last, 0);
}
