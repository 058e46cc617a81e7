/*
 * Tests Value, a holder that remembers its current and previous value and tells listeners about
 * changes. A Set passes through the optional filter, stores the outcome, and then notifies if the
 * stored value differs from the one before. The tests attach small recorders, drive the setters
 * and compare what was heard, including nested Sets, removal and listeners bound to destroyed
 * components. Recorders are attached after any preparatory Sets, since those would be heard too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/testing/World.h"
#include "framework/events/Value.h"

using Varkon::Value;

namespace {

// Records every change it hears of.
struct Recorder {
    std::vector<int> heard;
    // The listener keeps a pointer to this recorder, so the recorder must stay alive and in place
    // for as long as the value can notify.
    void Listen(Value<int>& value) {
        value.AddChangeListener([this](int v) { heard.push_back(v); });
    }
};

enum class SetKind { Set, Force, DontUpdate };

struct SetCase {
    const char* name;
    SetKind kind;
    int initial;
    int value;
    std::vector<int> heard;
};

void Apply(Value<int>& value, SetKind kind, int v) {
    switch (kind) {
        case SetKind::Set: value.Set(v); break;
        case SetKind::Force: value.SetAndForceUpdate(v); break;
        case SetKind::DontUpdate: value.SetAndDontUpdate(v); break;
    }
}

// Writes into a vector owned by the test, not by the component, so what was heard can still be
// read after the component is destroyed.
class Listener : public engine::Behaviour {
public:
    explicit Listener(std::vector<int>* heard) : m_Heard(heard) {}
    void OnChanged(const int& v) { m_Heard->push_back(v); }
    int Halve(const int&, const int& next) const { return next / 2; }

private:
    std::vector<int>* m_Heard;
};

}  // namespace

TEST(Value, SettersStoreAlwaysAndNotifyAsTheirKindSays) {
    const SetCase cases[] = {
        {"set to a new value", SetKind::Set, 1, 2, {2}},
        {"set to the held value", SetKind::Set, 1, 1, {}},
        {"forced update of the held value", SetKind::Force, 1, 1, {1}},
        {"forced update of a new value", SetKind::Force, 1, 2, {2}},
        {"set without update", SetKind::DontUpdate, 1, 2, {}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Value<int> value(c.initial);
        value.Set(c.initial + 10);  // so that the previous value visibly changes below
        value.Set(c.initial);
        Recorder recorder;
        recorder.Listen(value);
        Apply(value, c.kind, c.value);
        EXPECT_EQ(value.Val(), c.value);
        EXPECT_EQ(value.Get(), c.value);
        // With initial 1 the two Sets above leave current 1 and previous 11. Setting 1 again
        // notifies nobody, yet previous moves from 11 to 1.
        EXPECT_EQ(value.PrevVal(), c.initial) << "the previous value is overwritten also without a change";
        EXPECT_EQ(value.GetPreviousValue(), c.initial);
        EXPECT_EQ(recorder.heard, c.heard);
    }
}

TEST(Value, StartsWithTheDefaultOrTheGivenValueAsBothCurrentAndPrevious) {
    Value<float> plain;
    EXPECT_EQ(plain.Val(), 0.0f);
    EXPECT_EQ(plain.PrevVal(), 0.0f);
    Value<engine::Vec3> given(engine::Vec3(1, 2, 3));
    EXPECT_EQ(given.Val(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(given.PrevVal(), engine::Vec3(1, 2, 3));
}

TEST(Value, SettingThePreviousValueBackIsSafe) {
    Value<std::string> value(std::string("old"));
    value.Set("new");
    std::vector<std::string> heard;
    value.AddChangeListener([&heard](const std::string& v) { heard.push_back(v); });
    // The argument comes from the state that Set is about to overwrite. If "new" were stored as
    // previous before the argument had been read through a reference, "old" would be lost.
    value.Set(value.PrevVal());
    EXPECT_EQ(value.Val(), "old");
    EXPECT_EQ(value.PrevVal(), "new");
    EXPECT_EQ(heard, std::vector<std::string>{"old"});
}

TEST(Value, FilterDecidesWhatIsKeptAndCanVetoAChange) {
    Value<int> value(10);
    Recorder recorder;
    recorder.Listen(value);
    std::vector<std::pair<int, int>> asked;
    auto* log = &asked;
    value.SetFilter([log](const int& previous, const int& next) {
        log->push_back({previous, next});
        // Returning the previous value is how a filter vetoes: the outcome equals the held value,
        // so it counts as no change.
        return next > 100 ? previous : next;
    });

    value.Set(500);
    EXPECT_EQ(value.Val(), 10) << "vetoed";
    EXPECT_EQ(value.PrevVal(), 10);
    value.Set(20);
    EXPECT_EQ(value.Val(), 20);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{10, 500}, {10, 20}}));
    EXPECT_EQ(recorder.heard, std::vector<int>{20}) << "a vetoed Set notifies nobody";

    // One filter at most: a new one replaces the old, an empty one removes it.
    value.SetFilter([](const int&, const int& next) { return next * 2; });
    value.Set(3);
    // Listeners and readers get the filtered result 6, not the 3 that was passed in.
    EXPECT_EQ(value.Val(), 6);
    // Still two entries, so the replaced filter was not asked again.
    EXPECT_EQ(asked.size(), 2u);
    value.SetFilter({});
    value.Set(500);
    EXPECT_EQ(value.Val(), 500);
    EXPECT_EQ(recorder.heard, (std::vector<int>{20, 6, 500}));
}

TEST(Value, ChangeIsExactForVectorsAndNaNEqualsNaN) {
    Value<engine::Vec3> position(engine::Vec3(1, 1, 1));
    int vectorCalls = 0;
    position.AddChangeListener([&vectorCalls](const engine::Vec3&) { ++vectorCalls; });
    // 1 + 1e-7 rounds to the next float above 1, the smallest step upwards there. A comparison
    // with a tolerance would miss it.
    position.Set(engine::Vec3(1.0f, 1.0f + 1e-7f, 1.0f));
    position.Set(position.Val());
    EXPECT_EQ(vectorCalls, 1) << "a tiny move notifies, an identical vector does not";

    Value<float> number(std::numeric_limits<float>::quiet_NaN());
    int numberCalls = 0;
    number.AddChangeListener([&numberCalls](float) { ++numberCalls; });
    number.Set(std::numeric_limits<float>::quiet_NaN());
    number.Set(1.0f);
    number.Set(-0.0f);
    number.Set(0.0f);
    // The two calls come from NaN to 1 and from 1 to -0. A plain != would also report NaN to NaN,
    // since NaN differs from itself.
    EXPECT_EQ(numberCalls, 2) << "NaN to NaN and -0 to 0 are no change";
}

TEST(Value, IsNeverMatchesAnAbsentReference) {
    engine::testing::World world;
    engine::GameObject* go = world.CreateObject("Target");
    Value<engine::Ref<engine::GameObject>> target;
    // The reference is still empty here, and even so asking for null gives false. Code cannot use
    // Is(nullptr) to test for emptiness.
    EXPECT_FALSE(target.Is(nullptr));
    target.Set(go);
    EXPECT_TRUE(target.Is(go));
    EXPECT_FALSE(target.Is(nullptr));

    Value<const int*> pointer;
    const int a = 1;
    EXPECT_FALSE(pointer.Is(nullptr));
    pointer.Set(&a);
    EXPECT_TRUE(pointer.Is(&a));

    Value<int> plain;
    // The exception covers references and pointers only: a default int holds 0 and matches 0.
    EXPECT_TRUE(plain.Is(0));
    EXPECT_FALSE(plain.Is(1));
}

TEST(Value, ListenersRunInOrderAndRemovalTakesOutOneRegistration) {
    Value<int> value;
    std::vector<std::string> calls;
    auto* log = &calls;
    auto a = [log](int) { log->push_back("a"); };
    auto b = [log](int) { log->push_back("b"); };
    value.AddChangeListener(a);
    value.AddChangeListener(b);
    value.AddChangeListener(a);
    value.Set(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    value.RemoveChangeListener(a);
    value.Set(2);
    // The last of the two equal registrations was removed. Removing the first would leave b before
    // a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST(Value, ListenersHearTheValueOfTheirSetEvenWhenOneSetsAgain) {
    Value<int> value;
    std::vector<int> heard;
    auto* v = &value;
    auto* log = &heard;
    value.AddChangeListener([v, log](int x) {
        log->push_back(x);
        // The condition ends the recursion: the nested call arrives with 2 and sets nothing
        // further.
        if (x == 1) v->Set(2);
    });
    value.AddChangeListener([log](int x) { log->push_back(100 + x); });
    value.Set(1);
    // The nested Set runs all listeners with 2 before the outer one reaches the second listener.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 102, 101}));
    // The last call heard carried 1 although the value is already 2, so a listener that needs the
    // current state must read it from the value.
    EXPECT_EQ(value.Val(), 2);
}

TEST(Value, ListenersAndFilterOfADestroyedComponentAreSkipped) {
    engine::testing::World world;
    std::vector<int> goneHeard, keptHeard;
    auto* gone = world.CreateObject("Gone")->AddComponent<Listener>(&goneHeard);
    auto* kept = world.CreateObject("Kept")->AddComponent<Listener>(&keptHeard);
    Value<int> value;
    value.AddChangeListener({gone, &Listener::OnChanged});
    value.AddChangeListener({kept, &Listener::OnChanged});
    value.SetFilter({gone, &Listener::Halve});
    value.Set(8);
    // The filter halves 8 to 4 before it is stored, and both listeners hear 4.
    EXPECT_EQ(value.Val(), 4);

    // Destroys the component at once, so the next Set already finds its listener and filter gone.
    // The kept listener must still be reached although it was registered after the destroyed one.
    engine::Object::DestroyImmediate(gone);
    value.Set(10);
    EXPECT_EQ(value.Val(), 10) << "the destroyed filter no longer applies";
    EXPECT_EQ(goneHeard, std::vector<int>{4});
    EXPECT_EQ(keptHeard, (std::vector<int>{4, 10}));
}
