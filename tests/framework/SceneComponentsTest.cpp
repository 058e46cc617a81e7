/*
 * Checks small scene components by stepping a simulated world with a fixed frame length and
 * looking at what is left in it: objects that remove or deactivate themselves, a platform moved
 * back and forth by a tween, and a collision component that turns impact reports into events. The
 * collision cases, apart from the last, bypass physics: ImpactRig fills a CollisionInfo and hands
 * it to the target through Lifecycle, so the speed, layer and moment of an impact are exact.
 * Settings are written after AddComponent and before the first Step, because the start hooks run
 * inside that step.
 */
#include <gtest/gtest.h>

#include "../support/HookRecorder.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include "framework/utilities/DestroyWithDelay.h"
#include "framework/utilities/DisableAtStartBehaviour.h"
#include "framework/utilities/MoveLoop.h"
#include "framework/utilities/OnCollisionBehaviour.h"
#include "framework/utilities/PivotDisplayer.h"
#include "framework/utilities/UtilityTypes.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::testing::World;
using Varkon::OnCollisionBehaviour;

// --- DestroyWithDelay, DisableAtStartBehaviour, PivotDisplayer ----------------------------------

TEST(DestroyWithDelay, RemovesItsObjectTheDelayAfterItsFirstFrame) {
    // Frames last 0.1 s, so a number of steps reads directly as tenths of a second.
    World world(0.1f);
    GameObject* go = world.CreateObject("Shell");
    go->AddComponent<DestroyWithDelay>()->m_Delay = 0.5f;
    // The Ref can still be asked about the object after it is destroyed, which the raw pointer
    // does not allow.
    const Ref<GameObject> ref(go);
    world.Step(1);  // start hook at 0.1 s: gone at 0.6 s
    // Five steps put the clock at 0.5 s, one frame before the removal at 0.6 s; the two steps
    // further down put it at 0.7 s, one frame past it. That margin keeps rounding in the summed
    // frame times from deciding the result.
    world.Step(4);
    EXPECT_TRUE(ref.IsAlive()) << "0.4 s after start";
    world.Step(2);
    EXPECT_FALSE(ref.IsAlive()) << "0.6 s after start";

    GameObject* now = world.CreateObject("Now");
    now->AddComponent<DestroyWithDelay>();
    const Ref<GameObject> nowRef(now);
    world.Step(1);
    EXPECT_FALSE(nowRef.IsAlive()) << "no delay: gone at the end of its first frame";
}

TEST(DisableAtStartBehaviour, DeactivatesTheListedObjectsInOrderAndSkipsEmptySlots) {
    // Declared before the world and so destroyed after it: the recorders are given its address and
    // may still report while the world is torn down.
    testsupport::Journal journal;
    World world;
    GameObject* first = world.CreateObject("First");
    first->AddComponent<testsupport::HookRecorder>(&journal, "First");
    GameObject* second = world.CreateObject("Second");
    second->AddComponent<testsupport::HookRecorder>(&journal, "Second");
    GameObject* gone = world.CreateObject("Gone");
    auto* disabler = world.CreateObject("Disabler")->AddComponent<Varkon::DisableAtStartBehaviour>();
    // Second stands before First, the reverse of their creation, so the journal can tell list
    // order from creation order. The null and the destroyed entry lie between them: a loop that
    // stopped at either would leave First active.
    disabler->m_Objects = {second, nullptr, gone, first};
    // Takes effect before the step, so this list entry refers to a dead object when the start hook
    // walks the list.
    engine::Object::DestroyImmediate(gone);

    world.Step(1);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_FALSE(second->IsActiveSelf());
    EXPECT_EQ(journal.Of("Disable"), (std::vector<std::string>{"Second.Disable", "First.Disable"}));
}

TEST(PivotDisplayer, RemovesItsObjectInTheRunningGame) {
    World world;
    GameObject* marker = world.CreateObject("Pivot");
    marker->AddComponent<Varkon::PivotDisplayer>();
    const Ref<GameObject> ref(marker);
    world.Step(1);
    EXPECT_FALSE(ref.IsAlive());
}

// --- MoveLoop -----------------------------------------------------------------------------------

namespace {

// A platform at x = 0, an end node at x = 4 and a loop on an object of its own, so the loop can be
// destroyed apart from what it moves. The world has to stay the first member, since the
// initializers after it create objects in it.
struct MoveRig {
    // An eighth of a second is exact in binary, so summed frame times carry no rounding error.
    World world{0.125f};
    GameObject* moved = world.CreateObject("Platform");
    GameObject* end = world.CreateObject("End");
    MoveLoop* loop = world.CreateObject("Loop")->AddComponent<MoveLoop>();
    MoveRig() {
        moved->GetTransform()->SetPosition({0, 1, 0});
        end->GetTransform()->SetPosition({4, 1, 0});
        // At this setting a leg of 4 units takes 1 s, so the platform covers 4 units per second,
        // not 1.
        loop->speed = 1.0f;
        loop->EndNode = end->GetTransform();
        loop->bia = moved;
    }
    float X() const { return moved->GetTransform()->GetPosition().x; }
};

}  // namespace

TEST(MoveLoop, MovesItsObjectBackAndForthToTheEndNode) {
    MoveRig r;
    r.world.Step(1);  // the loop starts in the start hook of the first frame
    r.end->GetTransform()->SetPosition({40, 1, 0});  // the end is read once, at start
    // One sample per 0.25 s: x reaches 4 at the fourth, is back at 0 at the eighth and sets out
    // again at the ninth. If the moved end node counted, 40 units in the same 1 s would put the
    // first sample at 10.
    const float expected[] = {1.0f, 2.0f, 3.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f, 1.0f};
    for (float x : expected) {
        r.world.Step(2);  // 0.25 s
        EXPECT_NEAR(r.X(), x, 1e-4f);
    }
}

TEST(MoveLoop, MotionOutlivesTheComponentButNotTheMovedObject) {
    MoveRig r;
    r.world.Step(1);
    // Fetched while the loop still exists, since afterwards there is no component to ask for it.
    const engine::TweenHandle motion = r.loop->Motion();
    engine::Object::Destroy(r.loop->GetGameObject());
    // Four frames of 0.125 s are half of a 1 s leg, hence x = 2.
    r.world.Step(4);
    EXPECT_NEAR(r.X(), 2.0f, 1e-4f) << "nothing else touches the motion once it runs";
    EXPECT_TRUE(engine::Tween::IsRunning(motion));
    engine::Object::Destroy(r.moved);
    // The tween finds its target gone during this step, after which the handle no longer counts as
    // running.
    r.world.Step(1);
    EXPECT_FALSE(engine::Tween::IsRunning(motion));
}

TEST(MoveLoop, WithoutAnObjectNothingHappensAndWithoutAnEndNodeItSaysSo) {
    {
        // This rig has a scope of its own, so its world is gone before the second rig builds
        // another.
        MoveRig r;
        r.loop->bia = nullptr;
        engine::LogCapture log;
        r.world.Step(3);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(engine::Tween::RunningCount(), 0u);
    }
    MoveRig r;
    r.loop->EndNode = nullptr;
    engine::LogCapture log;
    r.world.Step(3);
    // Three frames yield a single entry: the missing node is reported at start and not once per
    // frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no end node"), 1u);
    EXPECT_EQ(r.X(), 0.0f);
}

// --- OnCollisionBehaviour -----------------------------------------------------------------------

namespace {

constexpr int ImpactLayer = 8;

// Pairs the component's object with a second one whose collider is named in hand-made reports;
// raised counts how many of them were handled. The listener captures this, so a rig must not be
// copied or moved.
struct ImpactRig {
    int raised = 0;
    World world{0.1f};
    GameObject* target = world.CreateObject("Crate");
    OnCollisionBehaviour* behaviour = target->AddComponent<OnCollisionBehaviour>();
    GameObject* other = world.CreateObject("Rock");
    engine::BoxCollider* otherCollider = other->AddComponent<engine::BoxCollider>();

    ImpactRig() {
        other->SetLayer(ImpactLayer);
        other->GetTransform()->SetPosition({0, 50, 0});  // far away: only the reports we send
        behaviour->m_LayerMask = engine::LayerMask::FromLayers({ImpactLayer});
        behaviour->m_OnCollisionEvent.AddListener([this] { ++raised; });
    }
    // Delivers one report at the current world time without running a frame, so hits sent in a row
    // share the same time. The speed becomes the length of a downward relative velocity, and the
    // rock's box stands in when no collider is given.
    void Hit(float speed, engine::Collider* collider = nullptr) {
        engine::CollisionInfo info;
        info.collider = collider ? collider : otherCollider;
        info.relativeVelocity = Vec3{0, -speed, 0};
        engine::Lifecycle::SendCollisionEnter(target, info);
    }
};

}  // namespace

TEST(OnCollisionBehaviour, HandlesImpactsFromTheListedLayersAtOrAboveTheSpeed) {
    struct Case {
        float speed;
        int layer;
        bool handled;
    };
    // The rig leaves the speed threshold at its default, which 2.0 meets exactly: equal is enough,
    // 1.99 is not. The last row is fast enough but lies outside the layer mask.
    const Case cases[] = {
        {1.99f, ImpactLayer, false}, {2.0f, ImpactLayer, true}, {9.0f, ImpactLayer, true}, {9.0f, 0, false},
    };
    for (const Case& c : cases) {
        ImpactRig r;
        r.behaviour->m_CollisionTimeThreshold = 0.0f;
        r.other->SetLayer(c.layer);
        r.Hit(c.speed);
        EXPECT_EQ(r.raised, c.handled ? 1 : 0) << "speed " << c.speed << " layer " << c.layer;
        EXPECT_EQ(r.behaviour->CurrentCollisionsAmount(), c.handled ? 1 : 0);
    }
}

TEST(OnCollisionBehaviour, IgnoresImpactsWithinTheTimeThreshold) {
    ImpactRig r;  // threshold 0.5 s
    // Moves the clock to 0.1 s, so the check below can tell current time plus 0.5 s from a bare
    // 0.5 s.
    r.world.Step(1);
    r.Hit(5.0f);
    EXPECT_FLOAT_EQ(r.behaviour->NextTimeStartCollisionEvent(), engine::Time::time() + 0.5f);
    // The first hit at 0.1 s blocks others until 0.6 s, so the one at 0.4 s is dropped and the one
    // at 0.7 s passes. If the dropped hit pushed the limit on to 0.9 s, the last one would be lost
    // as well.
    r.world.Step(3);
    r.Hit(5.0f);
    EXPECT_EQ(r.raised, 1) << "0.3 s later";
    r.world.Step(3);
    r.Hit(5.0f);
    EXPECT_EQ(r.raised, 2) << "0.6 s later";
}

TEST(OnCollisionBehaviour, MaximumCountLetsOneImpactMoreThroughAndZeroIsUnlimited) {
    struct Case {
        int maximum;
        int impacts;
        int handled;
    };
    // With maximum 1 and three hits two are handled, with 3 and six hits four: impacts stop once
    // the count has gone past the maximum. Negative values lift the limit just as zero does.
    const Case cases[] = {{1, 3, 2}, {3, 6, 4}, {0, 6, 6}, {-1, 6, 6}};
    for (const Case& c : cases) {
        ImpactRig r;
        // The hits below share one world time, so a positive threshold would drop those after the
        // first and hide the count limit.
        r.behaviour->m_CollisionTimeThreshold = 0.0f;
        r.behaviour->m_MaxCollisionsAmount = c.maximum;
        for (int i = 0; i < c.impacts; ++i) r.Hit(5.0f);
        EXPECT_EQ(r.raised, c.handled) << "maximum " << c.maximum;
    }
}

TEST(OnCollisionBehaviour, IgnoresADestroyedColliderAndDoesNotConsultListenForCollisions) {
    ImpactRig r;
    r.behaviour->m_CollisionTimeThreshold = 0.0f;
    r.behaviour->SetListenForCollisions(false);
    r.Hit(5.0f);
    EXPECT_EQ(r.raised, 1);
    // Filled in while the collider exists and delivered after its object is destroyed. Speed and
    // layer mask would let it pass, so the dead collider alone is what keeps raised at 1.
    engine::CollisionInfo stale;
    stale.collider = r.otherCollider;
    stale.relativeVelocity = {0, 5, 0};
    engine::Object::DestroyImmediate(r.other);
    engine::Lifecycle::SendCollisionEnter(r.target, stale);
    EXPECT_EQ(r.raised, 1);
}

TEST(OnCollisionBehaviour, ImpactVolumeGrowsWithTheSquaredSpeed) {
    struct Case {
        float speed, threshold, volume;
    };
    // The values fit speed * speed / threshold / 10 with a cap at 1: 16 / 2 / 10 = 0.8, 9 / 3 / 10
    // = 0.3, while 100 / 2 / 10 = 5 is cut to 1. A threshold of zero still yields a usable volume,
    // 0.2 at rest and 1 at speed 1.
    const Case cases[] = {{2.0f, 2.0f, 0.2f}, {4.0f, 2.0f, 0.8f}, {10.0f, 2.0f, 1.0f},
                          {3.0f, 3.0f, 0.3f}, {0.0f, 0.0f, 0.2f}, {1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(OnCollisionBehaviour::ImpactVolume(c.speed, c.threshold), c.volume)
            << c.speed << " / " << c.threshold;
    }
}

TEST(OnCollisionBehaviour, DesignerWiredCallsRunOnAnImpact) {
    Varkon::RegisterUtilityTypes();
    ImpactRig r;
    GameObject* lamp = r.world.CreateObject("Lamp");
    // The argument false is stored with the call, so an impact switches the lamp off. If the name
    // cannot be bound the test ends here, as the checks below would then say nothing.
    ASSERT_TRUE(r.behaviour->m_OnCollisionEvent.AddPersistentCall(lamp, "SetActive", false));
    r.Hit(5.0f);
    EXPECT_FALSE(lamp->IsActiveSelf());
    EXPECT_EQ(r.raised, 1) << "code listeners run too";

    const engine::ClassInfo& fields = engine::ClassOf<OnCollisionBehaviour>();
    void* address = nullptr;
    const engine::FieldInfo* count = fields.FindField("m_CurrentCollisionsAmount", r.behaviour, &address);
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->designer) << "run-time state is cloned but never read from files";
    EXPECT_NE(fields.FindField("m_OnCollisionEvent", r.behaviour, &address), nullptr);
}

TEST(OnCollisionBehaviour, AFallingBodyRaisesTheEventOnce) {
    World world(1.0f / 60.0f, 0.02f);
    GameObject* floor = world.CreateObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    auto* behaviour = floor->AddComponent<OnCollisionBehaviour>();
    behaviour->m_LayerMask = engine::LayerMask::All();
    int raised = 0;
    behaviour->m_OnCollisionEvent.AddListener([&raised] { ++raised; });

    GameObject* ball = world.CreateObject("Ball");
    // The floor's top lies at y = 0.5 and the ball's underside at 2.5. The fall takes about 0.64
    // s, which leaves more than a second of the run for a resting contact that must not raise the
    // event again.
    ball->GetTransform()->SetPosition({0, 3, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    world.StepSeconds(2.0f);
    EXPECT_EQ(raised, 1) << "a drop of 2 m lands at about 6 m/s; the rest is a resting contact";
}
