/*
 * Checks that engine state belongs to a context: objects, physics, time, tweens and scene list of
 * one world stay out of another's reach. Static engine calls go to the current context, which a
 * new World or Context becomes on construction and gives up when it ends; a Scope switches it for
 * a block. Furnished puts the same set of things into a world and steps it once, so tests can
 * compare frame counts and positions between worlds. The remaining tests cover the order in which
 * a context ends its parts, which context is current afterwards, and handles that cross contexts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"
#include "tests/support/HookRecorder.h"

namespace {

using engine::Context;
using engine::Coroutine;
using engine::GameObject;
using engine::Vec3;
using engine::testing::World;

// Counts the frames its sequence has seen.
class Ticker : public engine::Behaviour {
public:
    int frames = 0;
    Coroutine Count() {
        // The first pass runs as the sequence starts, so frames is 1 before any step and grows by
        // one with each frame after that.
        for (;;) {
            ++frames;
            co_await engine::Wait::NextFrame{};
        }
    }
};

// What one world made: a box in the way of a ray along +z at height 1, a running sequence, a
// tween moving along x, and a scene list.
struct Furnished {
    // The world passed in has to be the current one, since the tween and the build list go through
    // static calls. The closing step brings the ticker's frames to 2.
    explicit Furnished(World& world, const std::string& name) {
        GameObject* box = world.CreateObject(name + " Box");
        box->GetTransform()->SetPosition({0, 1, 5});
        box->AddComponent<engine::BoxCollider>();
        ticker = world.CreateObject(name + " Ticker")->AddComponent<Ticker>();
        ticker->StartCoroutine(ticker->Count());
        mover = world.CreateObject(name + " Mover")->GetTransform();
        engine::Tween::Move(mover, {10, 0, 0}, 1.0f);
        engine::SceneManager::SetBuildList({name + " Map"});
        world.Step();
    }

    Ticker* ticker = nullptr;
    engine::Transform* mover = nullptr;
};

bool RayHitsABox() {
    // The ray starts at height 1 and reaches 20 units, so the box at z 5 lies in its path.
    engine::RaycastHit hit;
    return engine::Physics::Raycast({0, 1, 0}, Vec3::Forward(), hit, 20.0f);
}

std::vector<std::string> BoxNames() {
    std::vector<engine::BoxCollider*> boxes;
    engine::FindObjectsByType(boxes);
    std::vector<std::string> names;
    for (const auto* b : boxes) names.push_back(b->GetGameObject()->GetName());
    return names;
}

TEST(Context, WorldsOneAfterAnotherOrOneInsideAnotherSeeOnlyTheirOwn) {
    {
        World game(0.1f);
        Furnished a(game, "A");
        const float tweened = a.mover->GetPosition().x;
        {
            World inner(0.1f);
            // Nothing of the outer world is found from the inner one.
            EXPECT_TRUE(BoxNames().empty());
            EXPECT_FALSE(RayHitsABox());
            EXPECT_TRUE(engine::SceneManager::GetBuildList().empty());
            EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(), 0u);
            Furnished b(inner, "B");
            inner.Step(4);
            EXPECT_EQ(BoxNames(), std::vector<std::string>{"B Box"});
            EXPECT_TRUE(RayHitsABox());
            // One count at the start, one from the step in Furnished and four from inner.Step(4)
            // make 6.
            EXPECT_EQ(b.ticker->frames, 6);
            // The outer world's clock, sequences and tweens stood still meanwhile.
            EXPECT_EQ(a.ticker->frames, 2);
            EXPECT_EQ(a.mover->GetPosition().x, tweened);
        }
        // Ending the inner world made the outer one current again, as it was.
        EXPECT_EQ(BoxNames(), std::vector<std::string>{"A Box"});
        EXPECT_TRUE(RayHitsABox());
        EXPECT_EQ(engine::SceneManager::GetBuildList(), std::vector<std::string>{"A Map"});
        game.Step(2);
        EXPECT_EQ(a.ticker->frames, 4);
        EXPECT_GT(a.mover->GetPosition().x, tweened);
        // Three frames of 0.1 s ran in the outer world, one in Furnished and two here; the inner
        // world's five add nothing.
        EXPECT_NEAR(engine::Time::time(), 0.3f, 1e-5f);
    }
    World next;
    EXPECT_TRUE(BoxNames().empty());
    EXPECT_FALSE(RayHitsABox());
    EXPECT_TRUE(engine::SceneManager::GetBuildList().empty());
    EXPECT_EQ(engine::Time::frameCount(), 0);
}

TEST(Context, AWorldSteppedFromOutsideItsLifetimeRunsInItsOwnContext) {
    World first(0.1f);
    Furnished a(first, "A");
    World second(0.1f);
    Furnished b(second, "B");
    first.Step(3);  // the second is current, yet the first steps its own objects
    // Two from furnishing plus three steps make 5; b stays at its own two.
    EXPECT_EQ(a.ticker->frames, 5);
    EXPECT_EQ(b.ticker->frames, 2);
    EXPECT_EQ(BoxNames(), std::vector<std::string>{"B Box"});
    {
        Context::Scope scope(first.GetContext());
        EXPECT_EQ(BoxNames(), std::vector<std::string>{"A Box"});
    }
    EXPECT_EQ(BoxNames(), std::vector<std::string>{"B Box"});
}

// A state of a library above the core, with a journal of its end.
struct Probe {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Runs while the context ends, so the journal must outlive the context; a probe without a
    // journal ends silently.
    ~Probe() {
        if (journal) journal->push_back(name + " ends");
    }
};
// Separate types give separate slots, because Get finds a slot by its type.
struct FirstProbe : Probe {};
struct SecondProbe : Probe {};

TEST(Context, EndingRunsTheHooksFirstThenEndsTheSlotsNewestFirst) {
    testsupport::Journal hooks;
    // Declared outside the block because the destroy hook and both probes write to it as the
    // context ends.
    std::vector<std::string> journal;
    {
        Context context;
        FirstProbe& first = context.Get<FirstProbe>();
        first.journal = &journal;
        first.name = "first";
        SecondProbe& second = context.Get<SecondProbe>();
        second.journal = &journal;
        second.name = "second";
        engine::SceneManager::RegisterBuilder("Here", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Here");
        auto* recorder = GameObject::Create("Thing")->AddComponent<testsupport::HookRecorder>(&hooks, "Thing");
        recorder->onDestroy = [&](testsupport::HookRecorder&) {
            // Every slot still stands while the scenes go.
            EXPECT_TRUE(journal.empty());
            journal.push_back("Thing destroyed");
        };
        EXPECT_EQ(&Context::Current(), &context);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Thing destroyed", "second ends", "first ends"}));
    EXPECT_TRUE(Context::Current().IsDefault());
}

TEST(Context, OneEndedOutOfOrderHandsItsPlaceToTheOneMadeOnTopOfIt) {
    auto outer = std::make_unique<Context>();
    auto middle = std::make_unique<Context>();
    auto inner = std::make_unique<Context>();
    // The middle one is not current, so ending it leaves inner in place; inner must then fall back
    // to outer rather than to the context already gone.
    middle.reset();
    EXPECT_EQ(&Context::Current(), inner.get());
    inner.reset();
    EXPECT_EQ(&Context::Current(), outer.get());
    outer.reset();
    EXPECT_TRUE(Context::Current().IsDefault());
}

TEST(Context, AHandleReachesItsObjectFromAnotherContextAndNoneOnceItsContextEnds) {
    auto outside = std::make_unique<engine::Mesh>("Outside");  // the default context's
    const engine::Ref<engine::Mesh> toOutside(outside.get());
    engine::Ref<GameObject> toInside;
    // Kept past the world's end, so that the later object's id can be compared with one whose
    // object is gone.
    int insideId = 0;
    {
        World world;
        GameObject* inside = world.CreateObject("Inside");
        toInside = inside;
        insideId = inside->GetInstanceID();
        EXPECT_EQ(toOutside.Get(), outside.get());
        EXPECT_NE(insideId, outside->GetInstanceID());
    }
    EXPECT_EQ(toInside.Get(), nullptr);
    EXPECT_EQ(toOutside.Get(), outside.get());
    World later;
    GameObject* laterObject = later.CreateObject("Later");
    const engine::Ref<GameObject> toLater(laterObject);
    EXPECT_NE(laterObject->GetInstanceID(), insideId) << "instance ids are unique for the run";
    outside.reset();  // freed while another context is current: its own table lets it go
    EXPECT_EQ(toOutside.Get(), nullptr);
    // Letting go of the mesh must not disturb a handle into the context that is current at the
    // time.
    EXPECT_EQ(toLater.Get(), laterObject);
}

}  // namespace
