/*
 * Checks when coroutine bodies run, when their waits resume and what ends them. Owner's sequences
 * write to a trace or a counter, and the tests advance the world by whole frames and compare what
 * was recorded. Starting a sequence runs it at once up to its first real wait, so counters are
 * already at 1 before the first frame. RunningCount confirms in several tests that an ended
 * sequence has also left the scheduler.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Time;
using engine::testing::World;
namespace Wait = engine::Wait;

namespace {

struct Owner : engine::Behaviour {
    std::vector<std::string> trace;
    // One wait value shared by each run of C_Steps on this owner, so it can hold only the duration
    // and not the deadline of a particular run.
    Wait::Seconds interval{0.5f};

    Coroutine C_Steps(int count) {
        trace.push_back("begin");
        for (int i = 0; i < count; ++i) {
            co_await interval;
            trace.push_back("step@" + std::to_string(Time::frameCount()));
        }
        trace.push_back("end");
    }
    Coroutine C_Forever(int* counter) {
        for (;;) {
            // Counts before waiting, so the expected value is one for the start plus one for each
            // frame in which the sequence resumes.
            ++*counter;
            co_await Wait::NextFrame{};
        }
    }
    Coroutine C_Inner() {
        trace.push_back("inner-begin");
        co_await Wait::NextFrame{};
        trace.push_back("inner-end");
    }
    Coroutine C_Outer() {
        trace.push_back("outer-begin");
        co_await C_Inner();
        trace.push_back("outer-end");
    }
};

struct Fixture {
    // Declared first because the object below is created through it. Each step is a frame of 0.1
    // s.
    World world{0.1f};
    GameObject* go = world.CreateObject("Owner");
    Owner* owner = go->AddComponent<Owner>();
};

}  // namespace

TEST(Coroutine, BodyRunsSynchronouslyToItsFirstWait) {
    Fixture f;
    f.owner->StartCoroutine(f.owner->C_Steps(1));
    EXPECT_EQ(f.owner->trace, (std::vector<std::string>{"begin"}));
}

TEST(Coroutine, SecondsWaitResumesInFirstFrameAtOrPastTheDeadline) {
    Fixture f;  // frames of 0.1 s: a 0.5 s wait started at frame 0 resumes at frame 5
    f.owner->StartCoroutine(f.owner->C_Steps(2));
    // The second wait counts from the resume at frame 5, so it ends at frame 10; the two spare
    // frames show that nothing follows "end".
    f.world.Step(12);
    EXPECT_EQ(f.owner->trace, (std::vector<std::string>{"begin", "step@5", "step@10", "end"}));
}

TEST(Coroutine, PausedClockFreezesSecondsWaitsButNotFrameOrRealtimeWaits) {
    Fixture f;
    int frames = 0;
    bool realtimeDone = false;
    f.owner->StartCoroutine(f.owner->C_Steps(1));
    f.owner->StartCoroutine(f.owner->C_Forever(&frames));
    // The flag goes in as a parameter, not a capture. Parameters are copied into the coroutine
    // frame, while captures live in the lambda object, a temporary that is gone once this
    // statement ends.
    f.owner->StartCoroutine([](bool* done) -> Coroutine {
        co_await Wait::Realtime(0.3f);
        *done = true;
    }(&realtimeDone));
    Time::SetTimeScale(0.0f);
    f.world.Step(20);
    EXPECT_EQ(f.owner->trace.size(), 1u) << "game-time wait stands still";
    // One count from the start and one for each of the 20 paused frames.
    EXPECT_EQ(frames, 21) << "next-frame waits keep going";
    EXPECT_TRUE(realtimeDone);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // No game time passed during the pause, so the whole 0.5 s is still due and takes exactly
    // these five frames.
    f.world.Step(5);
    EXPECT_EQ(f.owner->trace.size(), 3u);
}

TEST(Coroutine, OneWaitValueServesSequencesRunningAtTheSameTime) {
    Fixture f;
    f.owner->StartCoroutine(f.owner->C_Steps(1));
    f.world.Step(2);
    f.owner->StartCoroutine(f.owner->C_Steps(1));  // same m_Interval field, later start
    f.world.Step(10);
    // The first run starts at frame 0 and is due at 5, the second starts at frame 2 and is due at
    // 7. A deadline stored in the shared field would make them disturb each other.
    EXPECT_EQ(f.owner->trace, (std::vector<std::string>{"begin", "begin", "step@5", "end", "step@7", "end"}));
}

TEST(Coroutine, ZeroOrNegativeWaitDoesNotSuspend) {
    Fixture f;
    bool done = false;
    f.owner->StartCoroutine([](bool* d) -> Coroutine {
        co_await Wait::Seconds(0.0f);
        co_await Wait::Seconds(-1.0f);
        *d = true;
    }(&done));
    // No frame has been stepped, so both waits must have been passed inside StartCoroutine.
    EXPECT_TRUE(done);
}

TEST(Coroutine, StoppingByHandleAllAtOnceAndOnDeactivationButNotOnDisable) {
    Fixture f;
    int a = 0, b = 0;
    auto ha = f.owner->StartCoroutine(f.owner->C_Forever(&a));
    f.owner->StartCoroutine(f.owner->C_Forever(&b));
    f.world.Step(2);
    f.owner->StopCoroutine(ha);
    f.owner->StopCoroutine(ha);  // stale handle: harmless
    f.world.Step(2);
    // Sequence a counted once at the start and twice in frames before its stop; b went on for two
    // more frames, giving 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);

    f.owner->SetEnabled(false);
    f.world.Step(1);
    EXPECT_EQ(b, 6) << "disabling the component does not stop its sequences";
    f.owner->SetEnabled(true);

    f.go->SetActive(false);
    f.world.Step(2);
    EXPECT_EQ(b, 6) << "deactivating the object does";
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(), 0u);

    f.go->SetActive(true);
    // The sequences stopped by deactivation do not come back with the object, so two new ones are
    // started for StopAllCoroutines to end.
    f.owner->StartCoroutine(f.owner->C_Forever(&a));
    f.owner->StartCoroutine(f.owner->C_Forever(&b));
    f.owner->StopAllCoroutines();
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(), 0u);
}

TEST(Coroutine, DestroyingTheOwnerEndsItsSequences) {
    Fixture f;
    int n = 0;
    f.owner->StartCoroutine(f.owner->C_Forever(&n));
    engine::Object::Destroy(f.go);
    f.world.Step(3);
    // Destruction completes at the end of the first stepped frame, so the count is one at the
    // start and one in that frame.
    EXPECT_EQ(n, 2) << "ran in the frame of the request, then never again";
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(), 0u);
}

TEST(Coroutine, SequenceCanStopItselfOrDeactivateItsOwnObject) {
    Fixture f;
    bool after = false;
    f.owner->StartCoroutine([](Owner* o, bool* a) -> Coroutine {
        // The request to end arrives while the body is executing, so its frame has to stay alive
        // until the body reaches the next wait.
        o->GetGameObject()->SetActive(false);
        *a = true;  // runs on until the next wait, then ends
        co_await Wait::NextFrame{};
        *a = false;
    }(f.owner, &after));
    f.world.Step(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(), 0u);
}

TEST(Coroutine, AwaitingAnotherSequenceRunsItToItsEnd) {
    Fixture f;
    f.owner->StartCoroutine(f.owner->C_Outer());
    EXPECT_EQ(f.owner->trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // One frame is enough for both lines: when the inner sequence finishes, the outer one
    // continues at once instead of waiting for the next frame.
    f.world.Step();
    EXPECT_EQ(f.owner->trace, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(), 0u);
}

TEST(Coroutine, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    Fixture f;
    f.go->SetActive(false);
    engine::LogCapture log;
    auto handle = f.owner->StartCoroutine(f.owner->C_Steps(1));
    EXPECT_FALSE(handle.IsValid());
    // C_Steps writes "begin" before its first wait, so an empty trace proves that the body never
    // ran.
    EXPECT_TRUE(f.owner->trace.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

TEST(Coroutine, ExceptionEndsTheSequenceWithAnErrorLine) {
    Fixture f;
    engine::LogCapture log;
    f.owner->StartCoroutine([]() -> Coroutine {
        // Waiting first makes the exception surface inside Step, where the scheduler has to catch
        // it, rather than inside StartCoroutine.
        co_await Wait::NextFrame{};
        throw std::runtime_error("boom");
    }());
    f.world.Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(), 0u);
}

TEST(Coroutine, GameTimeDoesNotDriftOverManyFixedFrames) {
    World world(1.0f / 60.0f);
    GameObject* go = world.CreateObject("Owner");
    auto* owner = go->AddComponent<Owner>();
    int64_t resumedAt = -1;
    owner->StartCoroutine([](int64_t* at) -> Coroutine {
        co_await Wait::Seconds(600.0f);
        *at = Time::frameCount();
    }(&resumedAt));
    // 600 s at 60 frames per second is 36000 frames, so this stops one frame short. Adding a
    // rounded 1/60 that many times would shift the resume frame; the tick comparison below is
    // exact.
    world.Step(35999);
    EXPECT_EQ(resumedAt, -1);
    world.Step(1);
    EXPECT_EQ(resumedAt, 36000);
    EXPECT_EQ(Time::timeTicks(), 600 * Time::TicksPerSecond);
}

TEST(Coroutine, EndOfFrameWaitResumesInTheSameFrame) {
    Fixture f;
    int64_t resumedAt = -1;
    f.world.Step();
    f.owner->StartCoroutine([](int64_t* at) -> Coroutine {
        co_await Wait::EndOfFrame{};
        *at = Time::frameCount();
    }(&resumedAt));
    f.world.Step();
    // The sequence starts between frames 1 and 2, so frame 2 is the first whose end it can meet.
    EXPECT_EQ(resumedAt, 2);
}
