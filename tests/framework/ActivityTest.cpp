/*
 * Checks how an Activity starts and stops: a tryer is asked for permission, the active flag
 * changes, and listeners are told. The tests write each question and notice into a journal and
 * compare it whole, so both the order and the absence of a call are checked. ForceStart and
 * ForceStop serve to set up a state without asking a tryer. Log captures count the warning about a
 * missing tryer, and a stepped world supplies the game time for the stamps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "framework/events/Activity.h"

using Varkon::Activity;
using Lines = std::vector<std::string>;

namespace {

// The tests find log entries by this text, so it has to follow the wording of the logged warning.
constexpr const char* NoTryerWarning =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can start, "
    "it won't start).";

// An activity with a journal of who was asked and who was told.
struct Watched {
    Activity<> activity;
    Lines journal;
    bool allowStart = true;
    bool allowStop = true;

    // The lambdas keep this object's address, so a Watched must stay where it is once they are
    // installed. Tryers and listeners are installed separately so that a test can leave the tryers
    // out.
    void InstallTryers() {
        activity.SetStartTryer([this] {
            journal.push_back("try start");
            return allowStart;
        });
        activity.SetStopTryer([this] {
            journal.push_back("try stop");
            return allowStop;
        });
    }
    void InstallListeners() {
        // The suffix records the flag as a listener sees it: "(active)" here and "(inactive)"
        // below prove that the flag changes before listeners are called.
        activity.AddStartListener([this] { journal.push_back(activity.Active() ? "started (active)" : "started"); });
        activity.AddStopListener([this] { journal.push_back(activity.Active() ? "stopped" : "stopped (inactive)"); });
    }
};

// A component used as tryer and listener, so that its destruction can be tested. The journal is
// borrowed and must outlive it.
class Approver : public engine::Behaviour {
public:
    explicit Approver(Lines* journal) : m_Journal(journal) {}
    bool Try_Start() {
        m_Journal->push_back("component tryer");
        return true;
    }
    void OnStart() { m_Journal->push_back("component listener"); }

private:
    Lines* m_Journal;
};

}  // namespace

TEST(Activity, TryStartAsksTheApproverAndAnnouncesOnlyWhenAllowed) {
    struct Case {
        const char* name;
        bool startActive;
        bool allow;
        bool bypass;
        bool result;
        Lines journal;
    };
    const Case cases[] = {
        {"inactive, allowed", false, true, false, true, {"try start", "started (active)"}},
        {"inactive, refused", false, false, false, false, {"try start"}},
        {"active, no bypass: not even asked", true, true, false, false, {}},
        {"active, bypass, allowed: starts again", true, true, true, true, {"try start", "started (active)"}},
        {"active, bypass, refused: stays active", true, false, true, false, {"try start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watched w;
        w.InstallTryers();
        w.InstallListeners();
        // Makes the activity active without asking the tryer; the journal is then cleared so that
        // only the tested TryStart shows in it.
        if (c.startActive) w.activity.ForceStart();
        w.journal.clear();
        w.allowStart = c.allow;
        EXPECT_EQ(w.activity.TryStart(c.bypass), c.result);
        EXPECT_EQ(w.journal, c.journal);
        // A refused restart must not end a running activity, so either a success or an active
        // beginning leaves it active.
        EXPECT_EQ(w.activity.Active(), c.result || c.startActive);
    }
}

TEST(Activity, TryStopAsksTheApproverOnlyWhileActive) {
    Watched w;
    w.InstallTryers();
    w.InstallListeners();
    // The journal must stay empty here: the refusal comes from the inactive state, not from the
    // tryer, which would have agreed.
    EXPECT_FALSE(w.activity.TryStop());
    EXPECT_TRUE(w.journal.empty()) << "an inactive activity does not ask its stop approver";

    w.activity.ForceStart();
    w.journal.clear();
    w.allowStop = false;
    EXPECT_FALSE(w.activity.TryStop());
    EXPECT_TRUE(w.activity.Active());
    w.allowStop = true;
    EXPECT_TRUE(w.activity.TryStop());
    EXPECT_FALSE(w.activity.Active());
    // Both attempts on the active activity ask the tryer, but only the allowed one is announced.
    EXPECT_EQ(w.journal, (Lines{"try stop", "try stop", "stopped (inactive)"}));
}

TEST(Activity, WithoutApproversStartWarnsOnceUntilOneIsInstalledAndStopFailsSilently) {
    engine::LogCapture log;
    Watched w;
    w.InstallListeners();
    // A caller that retries every frame (a held aim toggle) must not flood the log.
    for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(w.activity.TryStart(frame % 2 == 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, NoTryerWarning), 1u);
    EXPECT_FALSE(w.activity.Active());

    // Forcing needs no tryer, which gives the stop below an active activity to be refused on.
    w.activity.ForceStart();
    EXPECT_FALSE(w.activity.TryStop());
    EXPECT_TRUE(w.activity.Active());
    EXPECT_EQ(log.Entries().size(), 1u) << "stopping without an approver logs nothing";
    EXPECT_EQ(w.journal, Lines{"started (active)"});

    // An approver installed and taken away again: the next refusal is news again.
    w.activity.ForceStop();
    // Installing a tryer makes the warning due again, and the empty one takes it away. Of the two
    // refusals that follow only the first warns, so the total goes from 1 to 2.
    w.activity.SetStartTryer([] { return true; });
    w.activity.SetStartTryer({});
    EXPECT_FALSE(w.activity.TryStart());
    EXPECT_FALSE(w.activity.TryStart());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, NoTryerWarning), 2u);
}

TEST(Activity, ForceStartAndStopSkipApproversAndDoNothingWhenAlreadyThere) {
    Watched w;
    w.InstallTryers();
    w.InstallListeners();
    // Both tryers would refuse, so the journal shows that forcing never asks them. Each second
    // call finds the state already reached and announces nothing.
    w.allowStart = w.allowStop = false;
    w.activity.ForceStart();
    w.activity.ForceStart();
    w.activity.ForceStop();
    w.activity.ForceStop();
    EXPECT_EQ(w.journal, (Lines{"started (active)", "stopped (inactive)"}));
}

TEST(Activity, SettingATryerReplacesThePreviousOne) {
    Activity<> activity;
    Lines journal;
    activity.SetStartTryer([&journal] {
        journal.push_back("first");
        return false;
    });
    activity.SetStartTryer([&journal] {
        journal.push_back("second");
        return true;
    });
    EXPECT_TRUE(activity.TryStart());
    EXPECT_EQ(journal, Lines{"second"});

    engine::LogCapture log;
    // The activity is still active from the start above, and an active one refuses TryStart
    // without looking for a tryer; it has to be stopped for the missing tryer to matter.
    activity.ForceStop();
    activity.SetStartTryer({});
    EXPECT_FALSE(activity.TryStart()) << "an empty tryer removes the approver";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, NoTryerWarning));
}

TEST(Activity, ListenersKeepOrderDuplicatesAndLoseOneRegistrationOnRemove) {
    Activity<> activity;
    activity.SetStartTryer([] { return true; });
    activity.SetStopTryer([] { return true; });
    Lines journal;
    auto* log = &journal;
    auto a = [log] { log->push_back("a"); };
    auto b = [log] { log->push_back("b"); };
    activity.AddStartListener(a);
    activity.AddStartListener(b);
    activity.AddStartListener(a);
    activity.AddStopListener(b);
    activity.TryStart();
    // The first start gives a, b, a. Removing one a leaves a, b for the second start, so the later
    // registration is the one that goes.
    activity.RemoveStartListener(a);
    // Start and stop listeners are separate lists: b falls silent on stop but is still heard on
    // the next start.
    activity.RemoveStopListener(b);
    activity.TryStop();
    activity.TryStart();
    EXPECT_EQ(journal, (Lines{"a", "b", "a", "a", "b"}));
}

TEST(Activity, StampsGameTimeAfterListenersAndOnlyWhenThereAreListeners) {
    // Steps of 0.25 s are exact in a float, so the stamps can be compared with == after any number
    // of steps used here.
    engine::testing::World world(0.25f);
    Activity<> silent;
    silent.SetStartTryer([] { return true; });
    silent.SetStopTryer([] { return true; });
    world.Step(2);
    EXPECT_TRUE(silent.TryStart());
    EXPECT_TRUE(silent.TryStop());
    EXPECT_EQ(silent.LastStartTime(), 0.0f);
    EXPECT_EQ(silent.LastEndTime(), 0.0f);

    Activity<> heard;
    heard.SetStartTryer([] { return true; });
    heard.SetStopTryer([] { return true; });
    // -1 would remain if the listener were not called, which keeps that apart from a stamp still
    // at 0.
    float seenDuringListener = -1.0f;
    heard.AddStartListener([&heard, &seenDuringListener] { seenDuringListener = heard.LastStartTime(); });
    // Does nothing, but without a stop listener the end time would not be stamped.
    heard.AddStopListener([] {});
    heard.TryStart();
    EXPECT_EQ(seenDuringListener, 0.0f) << "the stamp is written after the listeners";
    EXPECT_EQ(heard.LastStartTime(), 0.5f);
    world.Step(1);
    heard.ForceStop();
    EXPECT_EQ(heard.LastEndTime(), 0.75f);
    world.Step(1);
    heard.ForceStart();
    EXPECT_EQ(heard.LastStartTime(), 1.0f);
    EXPECT_EQ(engine::Time::time(), 1.0f);
}

TEST(Activity, ApproversAndListenersOfADestroyedComponentAreSkipped) {
    engine::testing::World world;
    engine::LogCapture log;
    Lines journal;
    auto* approver = world.CreateObject("Approver")->AddComponent<Approver>(&journal);
    Activity<> activity;
    activity.SetStartTryer({approver, &Approver::Try_Start});
    activity.AddStartListener({approver, &Approver::OnStart});
    activity.AddStartListener([&journal] { journal.push_back("lambda listener"); });
    EXPECT_TRUE(activity.TryStart());
    activity.ForceStop();

    // Only the component goes. Its tryer then counts as missing, so TryStart refuses and warns,
    // while the lambda listener registered beside it keeps working.
    engine::Object::DestroyImmediate(approver);
    EXPECT_FALSE(activity.TryStart()) << "a destroyed approver counts as none";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, NoTryerWarning));
    // Gets past the missing tryer to show who still hears a start: the lambda adds a second line,
    // the destroyed component none.
    activity.ForceStart();
    EXPECT_EQ(journal, (Lines{"component tryer", "component listener", "lambda listener", "lambda listener"}));
}

TEST(ActivityWithParameter, ApproversAndListenersSeeTheParameterOfTheStart) {
    Activity<int> activity;
    Lines journal;
    activity.SetStartTryer([&journal](const int& p) {
        journal.push_back("try start " + std::to_string(p));
        return p > 0;
    });
    activity.SetStopTryer([&journal](const int& p) {
        journal.push_back("try stop " + std::to_string(p));
        return true;
    });
    activity.AddStartListener([&activity, &journal] {
        journal.push_back("started " + std::to_string(activity.Parameter()) + (activity.Active() ? " active" : ""));
    });

    EXPECT_FALSE(activity.TryStart(-1));
    EXPECT_EQ(activity.Parameter(), 0) << "a refused start keeps the old parameter";
    EXPECT_TRUE(activity.TryStart(3));
    // The journal has no "try start 4": while the activity is active the tryer is not asked and
    // the parameter stays 3.
    EXPECT_FALSE(activity.TryStart(4)) << "no restart while active";
    EXPECT_EQ(activity.Parameter(), 3);
    EXPECT_TRUE(activity.TryStop());
    EXPECT_EQ(activity.Parameter(), 3) << "the parameter of the last start stays readable";
    // The tryer would refuse -7, but forcing does not ask it. The 8 is then ignored because the
    // activity is already active.
    activity.ForceStart(-7);
    activity.ForceStart(8);
    EXPECT_EQ(journal, (Lines{"try start -1", "try start 3", "started 3 active", "try stop 3", "started -7 active"}));
}

TEST(ActivityWithParameter, WithoutApproverStartWarnsAndStaysInactive) {
    engine::LogCapture log;
    Activity<std::string> activity;
    EXPECT_FALSE(activity.TryStart("x"));
    // A different parameter does not make the warning due again; both refusals share one entry.
    EXPECT_FALSE(activity.TryStart("y"));
    EXPECT_FALSE(activity.Active());
    EXPECT_EQ(activity.Parameter(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, NoTryerWarning), 1u);
}
