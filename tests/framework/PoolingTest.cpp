/*
 * Exercises object pools from creation to timed release. PoolRig makes a manager and a template
 * whose events feed a counter; the tests then take objects out, give them back by hand or by
 * stepping the world, and inspect the pool's two lists. An object moves between the available and
 * the in-use list, and a hand-out with a finite delay also puts an entry in the manager's release
 * queue. That queue is worked off by frames on game time, so the timed tests count frames to know
 * what is due. The last test checks that this whole cycle settles into a state without
 * allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "framework/pools/ObjectPool.h"
#include "framework/pools/PoolableObject.h"
#include "framework/pools/PoolingManager.h"
#include "tests/support/AllocationCount.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Vec3;
using engine::testing::World;
using Varkon::Pooling::ObjectPool;
using Varkon::Pooling::ObjectPoolSettings;
using Varkon::Pooling::PoolableObject;
using Varkon::Pooling::PoolingManager;

namespace {

// An infinite delay means that no release is queued, so objects stay out until a test gives them
// back.
constexpr float kNever = std::numeric_limits<float>::infinity();

// Counts the pool events that reach the clone: wired on the template, moved to each clone.
class UseCounter : public engine::Behaviour {
public:
    // The events are wired by method name, so both methods must be registered under the names that
    // PoolRig uses.
    static void Reflect(engine::Fields<UseCounter>& f) {
        f.Method("Used", &UseCounter::Used).Method("Released", &UseCounter::Released);
    }
    void Used() { ++uses; }
    void Released() { ++releases; }
    int uses = 0;
    int releases = 0;
};

ObjectPoolSettings Settings(int minSize, int maxSize, float releaseDelay = kNever) {
    ObjectPoolSettings settings;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.autoReleaseDelay = releaseDelay;
    return settings;
}

// The manager, the template and the clones all belong to the world, and the pointers here own
// nothing.
struct PoolRig {
    explicit PoolRig(float frameTime = 1.0f / 60.0f) : world(frameTime) {
        // Types are registered before the template is wired and cloned, since the persistent calls
        // find their methods by name through this registration.
        Varkon::RegisterFrameworkTypes();
        engine::RegisterType<UseCounter>("UseCounter");
        manager = world.CreateObject("Pools")->AddComponent<PoolingManager>();
        shell = world.CreateObject("Shell");
        auto* counter = shell->AddComponent<UseCounter>();
        auto* marker = shell->AddComponent<PoolableObject>();
        // A persistent call keeps its target as data, which lets cloning redirect it to the
        // clone's own counter. A listener bound in code to this counter would count on the
        // template.
        marker->OnUseEvent.AddPersistentCall(counter, "Used");
        marker->OnReleasedEvent.AddPersistentCall(counter, "Released");
    }

    ObjectPool* Pool(int minSize, int maxSize, float releaseDelay = kNever, const char* id = "shells") {
        return manager->CreatePool(shell, id, Settings(minSize, maxSize, releaseDelay));
    }

    World world;
    PoolingManager* manager = nullptr;
    GameObject* shell = nullptr;
};

// Keeps null results in the list, so a caller that needs real objects has to check them.
std::vector<PoolableObject*> Get(ObjectPool* pool, int count) {
    std::vector<PoolableObject*> out;
    for (int i = 0; i < count; ++i) out.push_back(pool->GetObject());
    return out;
}

// Compares addresses only and does not touch the object itself.
bool InUse(const ObjectPool* pool, const PoolableObject* obj) {
    for (const auto& ref : pool->InUseObjects()) {
        if (ref.Get() == obj) return true;
    }
    return false;
}

}  // namespace

// --- Building and handing out -------------------------------------------------------------------

TEST(ObjectPool, IsBuiltOnceFromAPrivateInactiveCopyWithItsMinimumUpFront) {
    PoolRig rig;
    // A minimum of 3 with a maximum of 2 is contradictory, and the minimum wins: both become 3.
    ObjectPool* pool = rig.Pool(3, 2);
    // The settings of the second call are ignored, as the sizes checked next still come from the
    // first.
    EXPECT_EQ(rig.Pool(1, 50), pool) << "a second CreatePool under the id returns the first pool";
    EXPECT_EQ(pool->MaxSize(), 3) << "the maximum never falls below the minimum";
    EXPECT_EQ(pool->CurrentSize(), 3);
    ASSERT_EQ(pool->AvailableObjects().size(), 3u);
    for (const auto& ref : pool->AvailableObjects()) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(ref->GetTransform()->GetParent(), rig.manager->GetTransform());
        EXPECT_EQ(ref->PoolId(), "shells");
        EXPECT_NE(ref->GetGameObject(), rig.shell);
    }
    EXPECT_TRUE(rig.shell->IsActiveSelf()) << "the designer's template is left as it was";
    // The pool marks its copies as initialized and leaves the template's own marker alone.
    EXPECT_FALSE(rig.shell->GetComponent<PoolableObject>()->IsInitialized());
}

TEST(ObjectPool, HandsOutAsAStackAndTakesOverTheOldestWhenExhausted) {
    PoolRig rig;
    // With a minimum of 0 nothing is made up front, so each of the first three requests has to
    // create an object.
    ObjectPool* pool = rig.Pool(0, 3);
    const auto out = Get(pool, 3);
    for (auto* obj : out) ASSERT_NE(obj, nullptr);
    EXPECT_EQ(pool->CurrentSize(), 3) << "made one at a time up to the maximum";

    // The one taken back last is the next handed out.
    ASSERT_TRUE(rig.manager->ReleaseObject(out[0]));
    ASSERT_TRUE(rig.manager->ReleaseObject(out[2]));
    EXPECT_FALSE(out[2]->GetGameObject()->IsActiveSelf());
    // Objects 0 and 2 were given back in that order, so 2 lies on top of the available list and
    // comes out before 0.
    EXPECT_EQ(pool->GetObject(), out[2]);
    EXPECT_EQ(pool->GetObject(), out[0]);

    // In use now, oldest first: 1, 2, 0. The oldest is taken over and becomes the newest, even
    // when it was attached elsewhere.
    GameObject* target = rig.world.CreateObject("Target");
    // Moving it under another parent checks that a take-over also brings the object home first.
    out[1]->GetTransform()->SetParent(target->GetTransform());
    EXPECT_EQ(pool->GetObject(), out[1]);
    EXPECT_EQ(pool->InUseObjects().back().Get(), out[1]);
    // The take-over swaps the first and last entries: 1, 2, 0 becomes 0, 2, 1. The entries between
    // them do not move.
    EXPECT_EQ(pool->InUseObjects().front().Get(), out[0]) << "it swapped places with the newest";
    EXPECT_EQ(out[1]->GetTransform()->GetParent(), rig.manager->GetTransform());
    EXPECT_EQ(pool->CurrentSize(), 3);
}

TEST(ObjectPool, RaisesItsEventsOnTheCloneAtEachHandOutAndTakeBack) {
    PoolRig rig;
    // With a single object the second request has no choice but to take over the first, which
    // keeps both events on one counter.
    ObjectPool* pool = rig.Pool(1, 1);
    PoolableObject* obj = pool->GetObject();
    ASSERT_NE(obj, nullptr);
    auto* counter = obj->GetComponent<UseCounter>();
    EXPECT_EQ(counter->uses, 1);
    EXPECT_TRUE(obj->GetGameObject()->IsActiveSelf());
    pool->GetObject();  // taken over: handed out again
    EXPECT_EQ(counter->uses, 2);
    EXPECT_TRUE(rig.manager->ReleaseObject(obj));
    // The count is 1 and not 2, so a take-over raises the use event without a release event before
    // it.
    EXPECT_EQ(counter->releases, 1);
    EXPECT_EQ(rig.shell->GetComponent<UseCounter>()->uses, 0);
}

TEST(ObjectPool, TakingBackAnObjectThatIsNotOutDoesNothing) {
    PoolRig rig;
    ObjectPool* pool = rig.Pool(2, 2);
    PoolableObject* obj = pool->GetObject();
    EXPECT_TRUE(pool->TryPoolObject(obj));
    // The second attempt is refused before the event is raised and before the list grows, hence
    // one release and two available objects.
    EXPECT_FALSE(pool->TryPoolObject(obj)) << "already back";
    EXPECT_EQ(obj->GetComponent<UseCounter>()->releases, 1);
    EXPECT_EQ(pool->AvailableObjects().size(), 2u);
    PoolableObject* first = pool->GetObject();
    PoolableObject* second = pool->GetObject();
    EXPECT_NE(first, second) << "a double take-back would hand the same object out twice";
}

TEST(PoolingManager, RefusesWhatItCannotTakeBackOrHandOut) {
    PoolRig rig;
    ObjectPool* shells = rig.Pool(1, 1);
    ObjectPool* casings = rig.Pool(1, 1, kNever, "casings");
    // This object is out of the first pool while the cases offer it to the second, so a refusal
    // must leave it in use.
    PoolableObject* shell = shells->GetObject();

    // The attempts are plain function pointers, so each gets the rig, the other pool and the
    // object as arguments. A null line means that the refusal must be silent.
    struct Case {
        const char* name;
        bool (*attempt)(PoolRig&, ObjectPool*, PoolableObject*);
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"another pool's object", [](PoolRig&, ObjectPool* other, PoolableObject* obj) { return other->TryPoolObject(obj); },
         LogLevel::Error, "You want to put an object back in this pool, but it doesn't belong here!!"},
        {"none", [](PoolRig&, ObjectPool* other, PoolableObject*) { return other->TryPoolObject(nullptr); },
         LogLevel::Error, "The object you want to pool is null!!"},
        {"none to the manager", [](PoolRig& r, ObjectPool*, PoolableObject*) { return r.manager->ReleaseObject(nullptr); },
         LogLevel::Error, nullptr},
        {"an unknown pool id",
         [](PoolRig& r, ObjectPool*, PoolableObject*) {
             auto* stray = r.world.CreateObject("Stray")->AddComponent<PoolableObject>();
             // Gives the stray object the id of a pool that does not exist, so the manager's
             // lookup fails rather than the pool's own check.
             stray->Init("decals");
             return r.manager->ReleaseObject(stray);
         },
         LogLevel::Info, "key not found: decals"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the entry count from including the lines of earlier
        // cases.
        engine::LogCapture log;
        EXPECT_FALSE(c.attempt(rig, casings, shell)) << c.name;
        if (c.line) {
            // Exactly one entry: a refusal must not be reported by both the manager and the pool.
            EXPECT_EQ(log.Entries().size(), 1u) << c.name;
            EXPECT_TRUE(log.Contains(c.level, c.line)) << c.name;
        } else {
            EXPECT_TRUE(log.Entries().empty()) << c.name;
        }
    }
    EXPECT_TRUE(InUse(shells, shell)) << "the refused object stays where it is";
    EXPECT_TRUE(shell->GetGameObject()->IsActiveSelf());

    engine::LogCapture log;
    // Asking for an unknown id gives null without a log line, unlike giving back an object with an
    // unknown id, which logs one.
    EXPECT_EQ(rig.manager->GetObject("decals"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "an unknown id is no error";
}

TEST(ObjectPool, WithoutATemplateOrARoomGivesNone) {
    PoolRig rig;
    engine::LogCapture log;
    ObjectPool* broken = rig.manager->CreatePool(nullptr, "broken", Settings(2, 4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You want to create an object pool for an object that is null!!"));
    // The pool is registered even though it has no template, so later requests under the id reach
    // it and fail there.
    EXPECT_EQ(rig.manager->GetPool("broken"), broken);
    EXPECT_EQ(broken->GetObject(), nullptr);
    EXPECT_EQ(broken->TryPoolObject(nullptr), false);
    // One line comes from GetObject and one from TryPoolObject. The second shows that the pool
    // tests its own state before it looks at the null argument.
    EXPECT_EQ(log.Count(LogLevel::Error, "This pool can not be used, it's not initialized properly!"), 2u);

    // A maximum of 0: nothing to make and nothing out to take over.
    ObjectPool* empty = rig.Pool(0, 0, 1.0f, "empty");
    // Drops the errors of the broken pool so that the final check covers the empty one alone.
    log.Clear();
    EXPECT_EQ(empty->GetObject(), nullptr);
    EXPECT_EQ(rig.manager->GetObject("empty", Vec3(1, 2, 3), engine::Quat::Identity()), nullptr);
    // The pool has a finite delay of 1 s, so a hand-out would have been queued. A null result must
    // not be.
    EXPECT_EQ(rig.manager->QueuedReleaseCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ObjectPool, NegativeSizesCountAsNone) {
    struct Case {
        int minSize, maxSize;
        // The number made up front is also the expected minimum after clamping.
        int madeUpFront, maximum;
    };
    // Negative values count as 0 first and then the maximum is raised to the minimum: -3, 2 gives
    // 0, 2, while 2, -5 gives 2, 2.
    const Case cases[] = {{-3, 2, 0, 2}, {-1, -1, 0, 0}, {2, -5, 2, 2}};
    for (const Case& c : cases) {
        PoolRig rig;
        const ObjectPool* pool = rig.Pool(c.minSize, c.maxSize);
        const std::string label = std::to_string(c.minSize) + ", " + std::to_string(c.maxSize);
        EXPECT_EQ(pool->CurrentSize(), c.madeUpFront) << label;
        EXPECT_EQ(pool->MinSize(), c.madeUpFront) << label;
        EXPECT_EQ(pool->MaxSize(), c.maximum) << label;
        // An object can be had exactly when the maximum is above 0, even if none was made up
        // front.
        EXPECT_EQ(rig.manager->GetObject("shells") != nullptr, c.maximum > 0) << label;
    }
}

TEST(PoolingManager, TemplateRequestsMakeAPoolKeyedByTheTemplatesIdAndPlaceTheObject) {
    PoolRig rig;
    // The cast selects the overload that takes a template, as a bare null could also be meant for
    // the string id.
    EXPECT_EQ(rig.manager->GetObject(static_cast<GameObject*>(nullptr), Vec3(), engine::Quat::Identity()), nullptr);

    const engine::Quat turned = engine::Quat::Euler(0, 90, 0);
    PoolableObject* obj = rig.manager->GetObject(rig.shell, Vec3(1, 2, 3), turned);
    ASSERT_NE(obj, nullptr);
    // The key is the template's instance id written as text, so two templates do not share a pool.
    ObjectPool* pool = rig.manager->GetPool(std::to_string(rig.shell->GetInstanceID()));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(obj->PoolId(), pool->Id());
    // No settings were given, so these are the defaults: ten made at once, one of them handed out,
    // and a maximum of 30.
    EXPECT_EQ(pool->CurrentSize(), 10);
    EXPECT_EQ(pool->AvailableObjects().size(), 9u);
    EXPECT_EQ(pool->MaxSize(), 30);
    EXPECT_TRUE(std::isinf(pool->AutoReleaseDelay()));
    EXPECT_EQ(rig.manager->QueuedReleaseCount(), 0u) << "no automatic release";
    EXPECT_TRUE(Vec3::ApproxEqual(obj->GetTransform()->GetPosition(), Vec3(1, 2, 3)));
    EXPECT_TRUE(engine::Quat::ApproxEqual(obj->GetTransform()->GetRotation(), turned));

    // The parent form attaches keeping the world placement.
    GameObject* wall = rig.world.CreateObject("Wall");
    wall->GetTransform()->SetPosition(Vec3(10, 0, 0));
    // The position is in world space. Under a wall at x = 10 it becomes a local x of -1; had 9
    // been taken as local, the decal would end up at x = 19.
    PoolableObject* decal = rig.manager->GetObject(rig.shell, Vec3(9, 1, 0), turned, wall->GetTransform());
    EXPECT_EQ(rig.manager->GetPool(pool->Id()), pool) << "the same pool again";
    EXPECT_EQ(decal->GetTransform()->GetParent(), wall->GetTransform());
    EXPECT_TRUE(Vec3::ApproxEqual(decal->GetTransform()->GetPosition(), Vec3(9, 1, 0)));
    EXPECT_TRUE(rig.manager->ReleaseObject(decal));
    // Giving it back detaches it from the wall, so the pooled object does not depend on the wall's
    // lifetime.
    EXPECT_EQ(decal->GetTransform()->GetParent(), rig.manager->GetTransform());
}

TEST(ObjectPool, DropsObjectsDestroyedFromOutsideAndMakesReplacements) {
    PoolRig rig;
    ObjectPool* pool = rig.Pool(2, 2);
    // One available object destroyed, and one in use.
    engine::Object::DestroyImmediate(pool->AvailableObjects().back()->GetGameObject());
    // The destroyed object was at the end of the available list, where the next hand-out comes
    // from, so this request meets the dead entry first.
    PoolableObject* a = pool->GetObject();
    ASSERT_NE(a, nullptr);
    PoolableObject* b = pool->GetObject();
    ASSERT_NE(b, nullptr) << "the lost object is replaced";
    EXPECT_NE(a, b);
    engine::Object::Destroy(a->GetGameObject());
    // Destroy takes effect with the frame, unlike DestroyImmediate above, so a step is needed
    // before the object counts as lost.
    rig.world.Step(1);

    PoolableObject* c = pool->GetObject();
    ASSERT_NE(c, nullptr);
    // The dead entry must stop counting toward the maximum of 2. If it still did, the pool would
    // look full and take over the live object.
    EXPECT_NE(c, b) << "a fresh object rather than taking over the live one";
    EXPECT_EQ(pool->CurrentSize(), 2);
    for (const auto& ref : pool->InUseObjects()) EXPECT_TRUE(ref);
}

// --- Timed releases -----------------------------------------------------------------------------

TEST(PoolingManager, TakesAnObjectBackOnceTheGameTimeHasPassedItsDelay) {
    PoolRig rig(0.1f);
    ObjectPool* pool = rig.Pool(1, 1, 1.0f);
    // Moves the clock to 0.1 first, so the release is due at 1.1 and a time counted from zero
    // would show up as too early.
    rig.world.Step(1);
    PoolableObject* obj = pool->GetObject();
    rig.world.Step(10);  // exactly at the release time: not yet
    EXPECT_TRUE(InUse(pool, obj));
    // The clock goes from 1.1 to 1.2. The comparison is strict, so an object comes back on the
    // first frame later than its time.
    rig.world.Step(1);
    EXPECT_FALSE(InUse(pool, obj));
    EXPECT_FALSE(obj->GetGameObject()->IsActiveSelf());

    // The clock stands still while paused, and so do the releases.
    obj = pool->GetObject();
    engine::Time::SetTimeScale(0.0f);
    // Handed out at 1.2, the object is due at 2.2. Thirty paused frames add nothing, and eleven
    // running ones then reach 2.3.
    rig.world.Step(30);
    EXPECT_TRUE(InUse(pool, obj));
    engine::Time::SetTimeScale(1.0f);
    rig.world.Step(11);
    EXPECT_FALSE(InUse(pool, obj));
}

// A delay of 0 is due at the current time, so it has to wait until the clock moves past it. A
// negative one is already past and comes back even in a paused frame. The values of 1e30 are far
// larger than any game time and must keep their sign when turned into a release time: the positive
// one must not wrap round and fall due. Infinity and NaN are not queued at all.
TEST(PoolingManager, ReleaseDelaysAtTheExtremes) {
    struct Case {
        const char* name;
        float delay;
        bool queued;
        bool backWhilePaused;  // after one frame with the clock stopped
        bool backAfterAFrame;  // after one more frame with the clock running
    };
    const Case cases[] = {
        {"0", 0.0f, true, false, true},
        {"negative", -5.0f, true, true, true},
        {"far in the past", -1e30f, true, true, true},
        {"far in the future", 1e30f, true, false, false},
        {"infinite", kNever, false, false, false},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false, false, false},
    };
    for (const Case& c : cases) {
        PoolRig rig(0.1f);
        ObjectPool* pool = rig.Pool(1, 1, c.delay);
        // Starts from a time above 0, so that a negative delay is measured from a running clock.
        rig.world.Step(1);
        PoolableObject* obj = pool->GetObject();
        EXPECT_EQ(rig.manager->QueuedReleaseCount(), c.queued ? 1u : 0u) << c.name;
        engine::Time::SetTimeScale(0.0f);
        rig.world.Step(1);
        // The clock runs again before the checks, but no frame has passed yet, so they still
        // describe the paused frame.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(!InUse(pool, obj), c.backWhilePaused) << c.name;
        rig.world.Step(1);
        EXPECT_EQ(!InUse(pool, obj), c.backAfterAFrame) << c.name;
    }
}

TEST(PoolingManager, TakesBackOneDueObjectPerFrameAndJittersReleasesAtOneTime) {
    PoolRig rig(0.1f);
    // The pool has no automatic delay, so the queue holds just what the test puts there.
    ObjectPool* pool = rig.Pool(5, 5);
    const auto out = Get(pool, 5);

    // Three falling due within one frame come back over three frames.
    for (int i = 0; i < 3; ++i) rig.manager->QueueObjectRelease(out[i], 0.01f * static_cast<float>(i + 1));
    // The delays of 0.01, 0.02 and 0.03 s have all passed after the first 0.1 s frame, yet the
    // number in use falls by one a frame: 4, 3, 2.
    for (size_t frame = 1; frame <= 3; ++frame) {
        rig.world.Step(1);
        EXPECT_EQ(pool->InUseObjects().size(), 5 - frame) << "frame " << frame;
    }
    EXPECT_FALSE(InUse(pool, out[0]));
    EXPECT_FALSE(InUse(pool, out[2]));

    // Two at one time: the second is moved 0.05-0.5 s later.
    rig.manager->QueueObjectRelease(out[3], 0.5f);
    rig.manager->QueueObjectRelease(out[4], 0.5f);
    ASSERT_EQ(rig.manager->QueuedReleaseCount(), 2u);
    const double first = rig.manager->QueuedReleaseTime(0);
    // The expected time goes through the same conversion to ticks and back, which allows an exact
    // comparison.
    EXPECT_EQ(first, engine::Time::TicksToSeconds(engine::Time::timeTicks() + engine::Time::SecondsToTicks(0.5)));
    const double gap = rig.manager->QueuedReleaseTime(1) - first;
    // The small tolerance covers the rounding of the jitter to whole ticks.
    EXPECT_GE(gap, 0.05 - 1e-6);
    EXPECT_LE(gap, 0.5 + 1e-6);
}

TEST(PoolingManager, AReleaseWhoseJitteredTimeIsTakenQueuesBehindIt) {
    PoolRig rig(0.1f);
    ObjectPool* pool = rig.Pool(3, 3);
    const auto out = Get(pool, 3);
    // The jitter the next same-time entry will draw, read from a copy of the engine's stream.
    engine::RandomStream peek = engine::Random::Stream();
    // Drawing from the copy leaves the engine's own stream where it was, so the manager will draw
    // this same number.
    const float jitter = peek.Range(0.05f, 0.5f);

    rig.manager->QueueObjectRelease(out[0], 0.0f);
    rig.manager->QueueObjectRelease(out[1], jitter);  // already at the jittered time
    // The third entry first meets the one at 0 and moves to the jittered time, where the second
    // already is. It is not moved again but placed behind it.
    rig.manager->QueueObjectRelease(out[2], 0.0f);    // collides twice
    ASSERT_EQ(rig.manager->QueuedReleaseCount(), 3u);
    // Equal times prove that the second collision added no further jitter.
    EXPECT_EQ(rig.manager->QueuedReleaseTime(1), rig.manager->QueuedReleaseTime(2));

    rig.world.SetFrameTime(0.3f);
    // Frames of 0.3 s put the clock at 0.6, beyond the largest jitter of 0.5. The first frame
    // releases object 0. The second finds two entries due and takes just the one in front.
    rig.world.Step(2);  // both later entries are due by the second frame
    EXPECT_FALSE(InUse(pool, out[0]));
    EXPECT_FALSE(InUse(pool, out[1]));
    EXPECT_TRUE(InUse(pool, out[2])) << "queued behind the entry it collided with";
    rig.world.Step(1);
    EXPECT_FALSE(InUse(pool, out[2]));
}

// One object is handed out twice, so both queue entries refer to the same object. An entry must
// therefore be tied to its hand-out, or the first one would cut the second use short.
TEST(PoolingManager, AnEarlierHandOutsReleaseNeverTakesBackALaterOne) {
    struct Case {
        const char* name;
        bool releasedEarly;  // taken back by hand before handed out again; else taken over
    };
    for (const Case c : {Case{"taken back early", true}, Case{"taken over", false}}) {
        PoolRig rig(0.1f);
        ObjectPool* pool = rig.Pool(1, 1, 1.0f);
        PoolableObject* obj = pool->GetObject();  // due at 1.0
        rig.world.Step(5);
        if (c.releasedEarly) {
            ASSERT_TRUE(pool->TryPoolObject(obj));
        }
        ASSERT_EQ(pool->GetObject(), obj);  // due at 1.5
        rig.world.Step(6);                  // 1.1: the first entry falls due
        EXPECT_TRUE(InUse(pool, obj)) << c.name;
        // The one release in the early case is the one made by hand. In the take-over case there
        // is none yet, so the outdated entry raised no event either.
        EXPECT_EQ(obj->GetComponent<UseCounter>()->releases, c.releasedEarly ? 1 : 0) << c.name;
        rig.world.Step(5);                  // 1.6
        EXPECT_FALSE(InUse(pool, obj)) << c.name;
        // The outdated entry has left the queue too and does not linger after being ignored.
        EXPECT_EQ(rig.manager->QueuedReleaseCount(), 0u) << c.name;
    }
}

TEST(PoolingManager, DropsTheQueuedReleaseOfADestroyedObject) {
    PoolRig rig(0.1f);
    ObjectPool* pool = rig.Pool(2, 2, 0.5f);
    PoolableObject* gone = pool->GetObject();
    // Separates the two release times: the first is due at 0.5 and the second at 0.6.
    rig.world.Step(1);
    PoolableObject* kept = pool->GetObject();
    engine::Object::DestroyImmediate(gone->GetGameObject());
    engine::LogCapture log;
    // Ends at 0.8, late enough for both entries to be reached even though they are handled on
    // separate frames.
    rig.world.Step(7);
    EXPECT_FALSE(InUse(pool, kept)) << "the dead entry does not hold up the next one";
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PoolingManager, SteadyHandOutsAndReleasesAllocateNothing) {
    PoolRig rig;
    // Four hand-outs a frame against at most one timed release exhaust the eight objects, so the
    // loop covers take-overs as well as releases.
    ObjectPool* pool = rig.Pool(8, 8, 0.05f);
    const auto cycle = [&] {
        for (int i = 0; i < 4; ++i) {
            rig.manager->GetObject("shells", Vec3(1, 0, 0), engine::Quat::Identity(), nullptr);
        }
        rig.world.Step(1);
    };
    // Sixty frames are one second, many times the delay of 0.05 s, so the lists and the queue
    // reach their working size before counting starts.
    for (int i = 0; i < 60; ++i) cycle();  // warm: lists, queue and the engine's own buffers

    const long before = testsupport::Allocations();
    // A counter that was not hooked up would read 0 both times and make the comparison below pass
    // without meaning.
    ASSERT_GT(before, 0) << "the counter is live";
    for (int i = 0; i < 120; ++i) cycle();
    EXPECT_EQ(testsupport::Allocations(), before);
    // The pool must get by with its original eight objects and create none during the run.
    EXPECT_EQ(pool->CurrentSize(), 8);
}
