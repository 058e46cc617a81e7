/*
 * Checks Attempt, a one-shot request that may ask a tryer and tells its listeners only when it is
 * allowed. The form without parameters and the typed forms run through the same cases, because
 * they differ when no tryer is set: the plain one is allowed, the typed ones are refused. Further
 * tests cover the arguments passed on, the time stamp, the removal of listeners and a tryer whose
 * component has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/events/Attempt.h"

using Varkon::Attempt;
using Lines = std::vector<std::string>;

namespace {

enum class Tryer { None, Allows, Refuses };

// Each method answers the opposite of what its form answers without a tryer, so destroying the
// component must flip both results.
class Judge : public engine::Behaviour {
public:
    bool Try_Plain() { return false; }
    bool Try_Typed(const int&) { return true; }
};

}  // namespace

TEST(Attempt, WithoutTryerThePlainFormIsAllowedAndTheTypedFormsAreRefused) {
    struct Case {
        const char* name;
        Tryer tryer;
        bool plain;
        bool typed;
    };
    const Case cases[] = {
        {"no tryer", Tryer::None, true, false},
        {"tryer allows", Tryer::Allows, true, true},
        {"tryer refuses", Tryer::Refuses, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also false for None, but no tryer is installed in that case, so the value is not used.
        const bool allow = c.tryer == Tryer::Allows;
        Lines journal;

        Attempt<> plain;
        if (c.tryer != Tryer::None) plain.SetTryer([allow] { return allow; });
        plain.AddListener([&journal] { journal.push_back("plain"); });
        EXPECT_EQ(plain.Try(), c.plain);

        Attempt<int> one;
        if (c.tryer != Tryer::None) one.SetTryer([allow](const int&) { return allow; });
        one.AddListener([&journal](const int& a) { journal.push_back("one " + std::to_string(a)); });
        EXPECT_EQ(one.Try(1), c.typed);

        Attempt<int, std::string> two;
        if (c.tryer != Tryer::None) two.SetTryer([allow](const int&, const std::string&) { return allow; });
        two.AddListener([&journal](const int& a, const std::string& b) {
            journal.push_back("two " + std::to_string(a) + b);
        });
        EXPECT_EQ(two.Try(2, "x"), c.typed);

        // Listeners are heard only for allowed attempts: without a tryer that leaves "plain"
        // alone, with one that refuses nothing at all.
        Lines expected;
        if (c.plain) expected.push_back("plain");
        if (c.typed) expected.insert(expected.end(), {"one 1", "two 2x"});
        EXPECT_EQ(journal, expected);
    }
}

TEST(Attempt, TryerIsAskedWithTheArgumentsAndReplacedBySetTryer) {
    Attempt<int, float> attempt;
    Lines journal;
    attempt.SetTryer([&journal](const int&, const float&) {
        journal.push_back("first");
        return true;
    });
    attempt.SetTryer([&journal](const int& a, const float& b) {
        journal.push_back("second " + std::to_string(a) + " " + std::to_string(b));
        return a > 0;
    });
    EXPECT_TRUE(attempt.Try(3, 0.5f));
    EXPECT_FALSE(attempt.Try(-3, 0.5f));
    // The first tryer leaves no line, so it was replaced and not merely added to. std::to_string
    // writes six decimals, hence 0.500000.
    EXPECT_EQ(journal, (Lines{"second 3 0.500000", "second -3 0.500000"}));
}

TEST(Attempt, StampsGameTimeAfterListenersOnlyWhenAllowedAndHeard) {
    engine::testing::World world(0.25f);
    // Two steps of 0.25 s put the clock at 0.5, so a stamp can be told from the initial 0.
    world.Step(2);

    Attempt<> silent;
    EXPECT_TRUE(silent.Try());
    // The attempt is allowed, but with no listener no time is stamped.
    EXPECT_EQ(silent.LastExecutionTime(), 0.0f);

    Attempt<> heard;
    float seen = -1.0f;
    heard.AddListener([&heard, &seen] { seen = heard.LastExecutionTime(); });
    EXPECT_TRUE(heard.Try());
    // The listener still reads the old stamp of 0; had it not been called, the value would be -1.
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(heard.LastExecutionTime(), 0.5f);
    world.Step(1);
    heard.SetTryer([] { return false; });
    EXPECT_FALSE(heard.Try());
    EXPECT_EQ(heard.LastExecutionTime(), 0.5f) << "a refused try keeps the stamp";

    Attempt<int> typed;
    typed.SetTryer([](const int&) { return true; });
    typed.AddListener([](const int&) {});
    EXPECT_TRUE(typed.Try(1));
    // The clock has moved one step since the first stamp, so 0.75 shows that the typed form stamps
    // the current time as well.
    EXPECT_EQ(typed.LastExecutionTime(), 0.75f);
}

TEST(Attempt, ListenersKeepOrderAndRemovalTakesOutOneRegistration) {
    Attempt<int> attempt;
    attempt.SetTryer([](const int&) { return true; });
    Lines journal;
    auto* log = &journal;
    auto a = [log](const int& v) { log->push_back("a" + std::to_string(v)); };
    auto b = [log](const int& v) { log->push_back("b" + std::to_string(v)); };
    attempt.AddListener(a);
    attempt.AddListener(b);
    attempt.AddListener(a);
    attempt.Try(1);
    // Of the registrations a, b, a the later a goes: the second attempt gives a2, b2, with a still
    // in front.
    attempt.RemoveListener(a);
    attempt.Try(2);
    EXPECT_EQ(journal, (Lines{"a1", "b1", "a1", "a2", "b2"}));
}

TEST(Attempt, ATryerOfADestroyedComponentCountsAsNone) {
    engine::testing::World world;
    auto* judge = world.CreateObject("Judge")->AddComponent<Judge>();
    Attempt<> plain;
    Attempt<int> typed;
    plain.SetTryer({judge, &Judge::Try_Plain});
    typed.SetTryer({judge, &Judge::Try_Typed});
    EXPECT_FALSE(plain.Try());
    EXPECT_TRUE(typed.Try(1));

    // Both attempts still hold a tryer bound to the destroyed component; they must treat it as
    // absent and fall back to their own defaults.
    engine::Object::DestroyImmediate(judge);
    EXPECT_TRUE(plain.Try()) << "the plain attempt is allowed without a tryer";
    EXPECT_FALSE(typed.Try(1)) << "the typed attempt is refused without a tryer";
}
