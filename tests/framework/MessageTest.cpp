/*
 * Checks how messages deliver to their listeners and that sending costs no heap allocation. Most
 * tests register listeners that append text to a journal, send, and compare the whole journal, so
 * one comparison covers who was called, in what order and with which arguments. Receiver supplies
 * member functions on a component, for the cases where the listener's owner can be destroyed. The
 * last test runs the message, value, activity and attempt types together between two readings of
 * an allocation counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/events/EventPrimitives.h"
#include "tests/support/AllocationCounter.h"

using Varkon::Message;
using Lines = std::vector<std::string>;


namespace {

// The journal is borrowed and must outlive the receiver's calls. It may be null when only OnTick
// is used, since that method touches nothing but the counter and so allocates nothing itself.
class Receiver : public engine::Behaviour {
public:
    explicit Receiver(Lines* journal) : m_Journal(journal) {}
    void OnMessage() { m_Journal->push_back(GetName()); }
    // The cast to int keeps the text short: damage of 5.0 is written as "5" and not "5.000000".
    void OnHit(const float& damage) { m_Journal->push_back(GetName() + " " + std::to_string(static_cast<int>(damage))); }
    void OnTick() { ++ticks; }
    int ticks = 0;

private:
    Lines* m_Journal;
};

}  // namespace

TEST(Message, SendStampsGameTimeBeforeListenersAndOnlyWhenThereAreListeners) {
    engine::testing::World world(0.25f);
    // Two frames of 0.25 s put the game time at 0.5, which tells a real stamp from the initial 0.
    world.Step(2);
    Message<> message;
    message.Send();
    EXPECT_EQ(message.LastCallTime(), 0.0f) << "no listener, no stamp";

    // Starts at -1, a value no stamp here can have, so a listener that was not called also fails
    // the check.
    float seen = -1.0f;
    message.AddListener([&message, &seen] { seen = message.LastCallTime(); });
    message.Send();
    EXPECT_EQ(seen, 0.5f) << "the stamp is written before the listeners";
    EXPECT_EQ(message.LastCallTime(), 0.5f);
}

TEST(Message, ListenersKeepOrderDuplicatesAndRemovalTakesOutTheLatestRegistration) {
    Message<> message;
    Lines journal;
    auto* log = &journal;
    // The closure captures a plain pointer and is passed again for removal, so a registration has
    // to be matched by equality and not by identity.
    auto a = [log] { log->push_back("a"); };
    auto b = [log] { log->push_back("b"); };
    message.AddListener(a);
    message.AddListener(b);
    message.AddListener(a);
    message.Send();
    EXPECT_EQ(journal, (Lines{"a", "b", "a"}));

    journal.clear();
    // From a, b, a this takes out the last entry and leaves a, b. Taking out the first would leave
    // b, a, which the comparison would catch.
    message.RemoveListener(a);
    message.Send();
    EXPECT_EQ(journal, (Lines{"a", "b"}));
    journal.clear();
    message.RemoveListener(a);
    message.RemoveListener(a);  // nothing left to remove
    message.Send();
    EXPECT_EQ(journal, Lines{"b"});
}

TEST(Message, ChangesMadeByAListenerApplyFromTheNextSend) {
    // Message and journal sit in one struct so that the member functions can change the listener
    // list while a send is running.
    struct Scene {
        Message<int> message;
        Lines journal;
        void Late(const int& v) { journal.push_back("late " + std::to_string(v)); }
        void Victim(const int& v) { journal.push_back("victim " + std::to_string(v)); }
        void First(const int& v) {
            journal.push_back("first " + std::to_string(v));
            // Only the first send edits the list. Without this guard the second send would
            // register Late again.
            if (v != 1) return;
            message.AddListener({this, &Scene::Late});
            message.RemoveListener({this, &Scene::Victim});
        }
    } s;
    s.message.AddListener({&s, &Scene::First});
    s.message.AddListener({&s, &Scene::Victim});
    s.message.Send(1);
    s.message.Send(2);
    // During send 1 Victim still runs although First has just removed it, and Late does not run
    // yet. Send 2 sees both changes.
    EXPECT_EQ(s.journal, (Lines{"first 1", "victim 1", "first 2", "late 2"}));
}

TEST(Message, TypedMessagesPassTheirArgumentsInOrder) {
    Lines journal;
    Message<std::string> one;
    Message<int, float> two;
    Message<int, std::string, bool> three;
    one.AddListener([&journal](const std::string& a) { journal.push_back(a); });
    // The sum 1 + 0.5 is a float, and std::to_string prints it with six decimals, hence
    // "1.500000".
    two.AddListener([&journal](const int& a, const float& b) { journal.push_back(std::to_string(a + b)); });
    three.AddListener([&journal](const int& a, const std::string& b, const bool& c) {
        journal.push_back(std::to_string(a) + b + (c ? "!" : "?"));
    });
    one.Send("hello");
    two.Send(1, 0.5f);
    three.Send(3, "x", true);
    EXPECT_EQ(journal, (Lines{"hello", "1.500000", "3x!"}));
}

TEST(Message, ListenersOfADestroyedComponentAreSkipped) {
    engine::testing::World world;
    Lines journal;
    auto* gone = world.CreateObject("gone")->AddComponent<Receiver>(&journal);
    auto* kept = world.CreateObject("kept")->AddComponent<Receiver>(&journal);
    Message<> plain;
    Message<float> hit;
    plain.AddListener({gone, &Receiver::OnMessage});
    plain.AddListener({kept, &Receiver::OnMessage});
    hit.AddListener({gone, &Receiver::OnHit});
    hit.AddListener({kept, &Receiver::OnHit});
    // This destroys the component alone and leaves its registrations in both messages, so each
    // send has to notice the dead owner by itself.
    engine::Object::DestroyImmediate(gone);
    plain.Send();
    hit.Send(5.0f);
    EXPECT_EQ(journal, (Lines{"kept", "kept 5"}));
}

TEST(EventPrimitives, SendingSettingStartingAndStoppingWithListenersDoNotAllocate) {
    engine::testing::World world;
    auto* receiver = world.CreateObject("receiver")->AddComponent<Receiver>(nullptr);
    float sum = 0.0f;
    auto* total = &sum;
    // The closures hold only a pointer to the total, so a call adds to the float and allocates
    // nothing of its own.
    auto add = [total](const float& v) { *total += v; };
    auto count = [total] { *total += 1.0f; };

    Message<> plain;
    Message<float> typed;
    Varkon::Value<float> value;
    Varkon::Activity<> activity;
    Varkon::Activity<float> withParameter;
    Varkon::Attempt<float> attempt;
    for (int i = 0; i < 4; ++i) {
        plain.AddListener(count);
        typed.AddListener(add);
        value.AddChangeListener(add);
        activity.AddStartListener(count);
        activity.AddStopListener(count);
        // The activity takes a float, yet its start listener here takes no argument.
        withParameter.AddStartListener(count);
        attempt.AddListener(add);
    }
    // A member-function listener makes every invocation check its owner's handle too.
    plain.AddListener({receiver, &Receiver::OnTick});
    // Filter and tryers are installed so that these callbacks are inside the measured loop too.
    // They let everything through, which keeps every listener firing.
    value.SetFilter([](const float&, const float& next) { return next; });
    activity.SetStartTryer([] { return true; });
    activity.SetStopTryer([] { return true; });
    withParameter.SetStartTryer([](const float&) { return true; });
    withParameter.SetStopTryer([](const float&) { return true; });
    attempt.SetTryer([](const float&) { return true; });

    // Read after all registrations, because growing the listener lists may allocate and only
    // sending is under test.
    const long before = testsupport::Allocations();
    for (int i = 0; i < 100; ++i) {
        plain.Send();
        typed.Send(1.0f);
        value.Set(static_cast<float>(i));
        // Set has just stored this same number, so the forced form runs on a value that does not
        // change.
        value.SetAndForceUpdate(static_cast<float>(i));
        ASSERT_TRUE(activity.TryStart());
        // The activity is already started by the call above, and this form must still succeed. The
        // stop and the forced pair that follow leave it stopped, so each pass begins in the same
        // state.
        ASSERT_TRUE(activity.TryStart(true));
        ASSERT_TRUE(activity.TryStop());
        activity.ForceStart();
        activity.ForceStop();
        ASSERT_TRUE(withParameter.TryStart(1.0f));
        ASSERT_TRUE(withParameter.TryStop());
        ASSERT_TRUE(attempt.Try(1.0f));
    }
    EXPECT_EQ(testsupport::Allocations(), before);
    // Shows that the listeners really ran; a loop that called nobody would pass the allocation
    // check for free.
    EXPECT_GT(sum, 0.0f);
    EXPECT_EQ(receiver->ticks, 100);
}
