/*
 * Pins down the order in which component hooks run over an object's life: creation, enabling,
 * start, frame phases, disabling and destruction. HookRecorder components write lines such as
 * "A1.Create" into a Journal, and tests compare or count those lines after an action. Create and
 * enable hooks run inside the call that activates the component, while start and the frame hooks
 * wait for world.Step(), so several tests step once and clear the journal before the part they
 * measure. Further tests cover handles, instance ids, persistent objects, delayed destruction and
 * application notifications.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "tests/support/HookRecorder.h"

using engine::GameObject;
using engine::Ref;
using engine::testing::World;
using testsupport::HookRecorder;
using testsupport::Journal;

using Lines = std::vector<std::string>;

namespace {

// Builds a scene "Level" whose objects record into the journal.
void RegisterLevel(Journal& journal, std::function<void(engine::Scene&)> extra = {}) {
    // The builder runs later, when the scene is loaded. It keeps a reference to the journal but a
    // copy of extra, so the journal must still exist at that time. B hangs below A, which puts it
    // after A's components in the expected order.
    engine::SceneManager::RegisterBuilder("Level", [&journal, extra](engine::Scene& scene) {
        GameObject* a = scene.CreateGameObject("A");
        a->AddComponent<HookRecorder>(&journal, "A1");
        a->AddComponent<HookRecorder>(&journal, "A2");
        GameObject* b = scene.CreateGameObject("B");
        b->GetTransform()->SetParent(a->GetTransform());
        b->AddComponent<HookRecorder>(&journal, "B");
        // Calling an empty std::function throws, and the default argument is empty.
        if (extra) extra(scene);
    });
}

}  // namespace

TEST(Lifecycle, SceneLoadRunsAllCreatedThenEnabledThenNotificationThenStart) {
    // Declared before the world and so destroyed after it, since the recorders keep the journal's
    // address and the world's end can still run their hooks.
    Journal journal;
    World world;
    RegisterLevel(journal);
    auto subscription = [&journal](engine::Scene* scene, engine::LoadSceneMode) {
        journal.lines.push_back("loaded:" + scene->GetName());
    };
    engine::SceneManager::SceneLoaded().Add(subscription);

    engine::SceneManager::LoadScene("Level");
    // All three are created before the first is enabled, and the notification comes last, so a
    // listener sees a scene that is enabled but not yet started.
    EXPECT_EQ(journal.lines, (Lines{"A1.Create", "A2.Create", "B.Create", "A1.Enable", "A2.Enable", "B.Enable",
                                    "loaded:Level"}));
    journal.lines.clear();
    world.Step();
    EXPECT_EQ(journal.Of("Start"), (Lines{"A1.Start", "A2.Start", "B.Start"}));
    EXPECT_EQ(journal.lines.front(), "A1.Start") << "start runs before any frame hook";
}

// Stands in for a collider: an engine part the others must find in place when they are created.
class EnginePart final : public HookRecorder {
public:
    using HookRecorder::HookRecorder;
    // Moves the part's create and enable hooks ahead of components that do not return true here,
    // even those on objects earlier in the scene.
    bool ActivatesFirst() const override { return true; }
};

TEST(Lifecycle, EnginePartsAreCreatedAndEnabledBeforeTheOtherComponentsOfTheirActivation) {
    Journal journal;
    World world;
    engine::SceneManager::RegisterBuilder("Parts", [&journal](engine::Scene& scene) {
        GameObject* a = scene.CreateGameObject("A");
        a->AddComponent<HookRecorder>(&journal, "A");
        GameObject* b = scene.CreateGameObject("B");
        b->AddComponent<EnginePart>(&journal, "Part");
    });
    engine::SceneManager::LoadScene("Parts");
    EXPECT_EQ(journal.lines, (Lines{"Part.Create", "Part.Enable", "A.Create", "A.Enable"}));

    // Switched off by another component's created hook, the part is disabled like any other.
    journal.lines.clear();
    GameObject* holder = world.CreateObject("Holder");
    // Adding components to an inactive object runs no hooks, so both are activated together below
    // and the part goes first.
    holder->SetActive(false);
    holder->AddComponent<EnginePart>(&journal, "P2");
    // The part is already enabled when this hook switches the object off, so it gets a disable.
    // Off was created but not yet enabled, so it gets neither enable nor disable.
    holder->AddComponent<HookRecorder>(&journal, "Off")->onCreate = [](HookRecorder& r) {
        r.GetGameObject()->SetActive(false);
    };
    holder->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"P2.Create", "P2.Enable", "Off.Create", "P2.Disable"}));
}

TEST(Lifecycle, FramePhasesRunInOrder) {
    Journal journal;
    // Frame and fixed step are equally long, so the measured frame runs one fixed step and the
    // expected list holds a single R.Fixed.
    World world(1.0f / 50.0f, 1.0f / 50.0f);
    GameObject* go = world.CreateObject("Go");
    auto* rec = go->AddComponent<HookRecorder>(&journal, "R");
    world.Step();  // start
    // The journal goes in as a parameter because parameters are copied into the coroutine's own
    // frame; a capture would live in the temporary lambda, which is gone after this statement.
    rec->StartCoroutine([](Journal* j) -> engine::Coroutine {
        for (;;) {
            co_await engine::Wait::NextFrame{};
            j->lines.push_back("R.NextFrame");
            co_await engine::Wait::EndOfFrame{};
            j->lines.push_back("R.EndOfFrame");
        }
    }(&journal));
    // The sequence has run up to its first wait and written nothing; in the next frame it resumes
    // after Update, then again after Late.
    journal.lines.clear();
    world.Step();
    EXPECT_EQ(journal.lines, (Lines{"R.Fixed", "R.Update", "R.NextFrame", "R.Late", "R.EndOfFrame"}));
}

TEST(Lifecycle, ExecutionOrderSortsHooksAndKeepsHierarchyOrderOtherwise) {
    Journal journal;
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    auto* late = a->AddComponent<HookRecorder>(&journal, "Late");
    // Lower values run first: -5, then the two left at the default in hierarchy order, then 10.
    late->order = 10;
    a->AddComponent<HookRecorder>(&journal, "A");
    b->AddComponent<HookRecorder>(&journal, "B");
    auto* early = b->AddComponent<HookRecorder>(&journal, "Early");
    early->order = -5;
    world.Step();
    journal.lines.clear();
    world.Step();
    EXPECT_EQ(journal.Of("Update"), (Lines{"Early.Update", "A.Update", "B.Update", "Late.Update"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedOnItsFirstActivation) {
    Journal journal;
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("Child", parent);
    child->AddComponent<HookRecorder>(&journal, "C");
    world.Step(2);
    EXPECT_TRUE(journal.lines.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"C.Create", "C.Enable"}));
    world.Step();
    EXPECT_EQ(journal.Count("C.Start"), 1u);

    // Switching off and on again without a frame between still gives one more enable, but no
    // second create or start.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.Count("C.Create"), 1u) << "created only once";
    EXPECT_EQ(journal.Count("C.Enable"), 2u);
    world.Step();
    EXPECT_EQ(journal.Count("C.Start"), 1u) << "start only once";
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndStopsSequencesButDisablingOnlyStopsHooks) {
    Journal journal;
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", root);
    auto* a = root->AddComponent<HookRecorder>(&journal, "A");
    auto* b = child->AddComponent<HookRecorder>(&journal, "B");
    world.Step();
    int ticks = 0;
    auto counter = [](int* n) -> engine::Coroutine {
        for (;;) {
            ++*n;
            co_await engine::Wait::NextFrame{};
        }
    };
    b->StartCoroutine(counter(&ticks));

    // Disabling a component: no frame hooks, but its sequence runs on.
    b->SetEnabled(false);
    EXPECT_EQ(journal.Count("B.Disable"), 1u);
    journal.lines.clear();
    int before = ticks;
    world.Step(3);
    EXPECT_EQ(journal.Count("B.Update"), 0u);
    // The wait resumes once a frame, so three steps add three ticks even with the component
    // disabled.
    EXPECT_EQ(ticks, before + 3);

    // Deactivating the object: disabled hooks of enabled components below, sequences end.
    b->SetEnabled(true);
    journal.lines.clear();
    root->SetActive(false);
    EXPECT_EQ(journal.lines, (Lines{"A.Disable", "B.Disable"}));
    before = ticks;
    world.Step(3);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(journal.Count("A.Update"), 0u);
    // Its own enabled flag was never touched; the inactive object alone makes this false.
    EXPECT_FALSE(a->IsActiveAndEnabled());
}

TEST(Lifecycle, ComponentDestroyedInItsOwnCreatedHookGetsNoFurtherCalls) {
    Journal journal;
    World world;
    engine::SceneManager::RegisterBuilder("Dup", [&journal](engine::Scene& scene) {
        GameObject* go = scene.CreateGameObject("Duplicate");
        auto* rec = go->AddComponent<HookRecorder>(&journal, "Dup");
        // Destroy is deferred, but the request is enough: after this hook the recorder gets no
        // enable, start, disable or destroy call, and its sibling is not even created.
        rec->onCreate = [](HookRecorder& self) { engine::Object::Destroy(self.GetGameObject()); };
        go->AddComponent<HookRecorder>(&journal, "Sibling");
    });
    engine::SceneManager::LoadScene("Dup");
    world.Step(2);
    EXPECT_EQ(journal.Count("Dup.Create"), 1u);
    EXPECT_EQ(journal.Count("Dup.Enable"), 0u);
    EXPECT_EQ(journal.Count("Dup.Start"), 0u);
    EXPECT_EQ(journal.Count("Dup.Update"), 0u);
    EXPECT_EQ(journal.Count("Dup.Disable"), 0u);
    EXPECT_EQ(journal.Count("Dup.Destroy"), 0u);
    // A sibling that was never created is destroyed without hooks.
    EXPECT_EQ(journal.Count("Sibling.Create"), 0u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(), 0u);
}

TEST(Lifecycle, DeferredDestroyCompletesAtEndOfFrameAndImmediateDestroyInsideTheCall) {
    Journal journal;
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", parent);
    parent->AddComponent<HookRecorder>(&journal, "P");
    child->AddComponent<HookRecorder>(&journal, "C");
    Ref<GameObject> parentRef(parent), childRef(child);
    world.Step();

    engine::Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    journal.lines.clear();
    world.Step();
    EXPECT_EQ(journal.Count("P.Update"), 0u) << "no frame hooks once destruction was requested";
    // The whole subtree is disabled before the first destroy hook runs, parent before child in
    // both passes.
    EXPECT_EQ(journal.lines, (Lines{"P.Disable", "C.Disable", "P.Destroy", "C.Destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";

    GameObject* other = world.CreateObject("Other");
    auto* rec = other->AddComponent<HookRecorder>(&journal, "O");
    Ref<HookRecorder> recRef(rec);
    journal.lines.clear();
    // Both hooks and the removal finish before the call returns, so rec must not be used from here
    // on; recRef is what can still be asked.
    engine::Object::DestroyImmediate(rec);
    EXPECT_EQ(journal.lines, (Lines{"O.Disable", "O.Destroy"}));
    EXPECT_FALSE(recRef);
    EXPECT_EQ(other->GetComponent<HookRecorder>(), nullptr);
}

TEST(Lifecycle, DelayedDestroyRunsOnScaledGameTime) {
    World world(0.1f);
    GameObject* go = world.CreateObject("Timed");
    Ref<GameObject> ref(go);
    engine::Object::Destroy(go, 1.0f);
    // At 0.1 s a frame this uses 0.5 s of the delay. The 100 paused frames add nothing, four more
    // reach 0.9 s with the object alive, and the tenth running frame reaches 1.0 s.
    world.Step(5);
    engine::Time::SetTimeScale(0.0f);
    world.Step(100);
    EXPECT_TRUE(ref) << "paused game time does not run the delay";
    engine::Time::SetTimeScale(1.0f);
    world.Step(4);
    EXPECT_TRUE(ref);
    world.Step(1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, HandlesReadAsNoneAfterDestructionEvenWhenSlotsAreReused) {
    World world;
    GameObject* first = world.CreateObject("First");
    Ref<GameObject> stale(first);
    engine::ObjectHandle handle = first->GetHandle();
    engine::Object::DestroyImmediate(first);
    // Sixteen new objects give the freed slot a chance to be taken again; a stale handle must not
    // resolve to its new owner.
    for (int i = 0; i < 16; ++i) world.CreateObject("Filler");
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_TRUE(stale == nullptr);
    EXPECT_TRUE(stale == Ref<GameObject>()) << "a dead reference equals none";
}

TEST(Lifecycle, InstanceIdsAreUniqueAndSceneObjectIdsNegative) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_LT(a->GetInstanceID(), 0);
    EXPECT_NE(a->GetInstanceID(), a->GetTransform()->GetInstanceID());
}

TEST(Lifecycle, PersistentObjectsSurviveSceneLoadsAndKeepTheirFrames) {
    Journal journal;
    World world;
    RegisterLevel(journal);
    GameObject* manager = world.CreateObject("Manager");
    manager->AddComponent<HookRecorder>(&journal, "M");
    GameObject* child = world.CreateObject("NotRoot", manager);
    engine::SceneManager::DontDestroyOnLoad(child);  // not a root: no effect of its own
    engine::SceneManager::DontDestroyOnLoad(manager);
    GameObject* temporary = world.CreateObject("Temporary");
    temporary->AddComponent<HookRecorder>(&journal, "T");
    Ref<GameObject> managerRef(manager), childRef(child), temporaryRef(temporary);
    world.Step();

    engine::SceneManager::LoadScene("Level");
    EXPECT_TRUE(managerRef);
    EXPECT_TRUE(childRef) << "travels with its persistent parent";
    EXPECT_FALSE(temporaryRef);
    EXPECT_EQ(journal.Count("T.Destroy"), 1u);
    // The manager has moved out of the scene being replaced, which is why the load destroys
    // Temporary but not the manager.
    EXPECT_EQ(manager->GetScene(), engine::SceneManager::GetPersistentScene());
    journal.lines.clear();
    world.Step();
    EXPECT_EQ(journal.Count("M.Update"), 1u);
}

TEST(Lifecycle, ApplicationNotificationsReachEnabledComponents) {
    World world;
    struct Listener : engine::Behaviour {
        std::vector<std::string>* out;
        explicit Listener(std::vector<std::string>* o) : out(o) {}
        void OnApplicationBackground() override { out->push_back("background"); }
        void OnApplicationForeground() override { out->push_back("foreground"); }
        void OnApplicationQuit() override { out->push_back("quit"); }
    };
    std::vector<std::string> events;
    GameObject* go = world.CreateObject("Go");
    go->AddComponent<Listener>(&events);
    auto* disabled = go->AddComponent<Listener>(&events);
    // Two listeners share the list, so a call reaching this one would show up as a doubled entry.
    disabled->SetEnabled(false);
    engine::Application::NotifyBackground();
    engine::Application::NotifyBackground();  // already in the background
    engine::Application::NotifyForeground();
    engine::Application::NotifyQuit();
    EXPECT_EQ(events, (Lines{"background", "foreground", "quit"}));
}

TEST(Lifecycle, ComponentStateFollowsItsHooks) {
    using State = engine::ComponentState;
    Journal journal;
    World world;
    GameObject* go = world.CreateObject("Go");
    go->SetActive(false);
    auto* rec = go->AddComponent<HookRecorder>(&journal, "R");
    std::vector<State> seen;
    auto note = [&seen](HookRecorder& r) { seen.push_back(r.GetState()); };
    // One function serves five hooks, so seen lists the state as each hook finds it, in call
    // order.
    rec->onCreate = rec->onEnable = rec->onStart = rec->onDisable = rec->onDestroy = note;
    EXPECT_EQ(rec->GetState(), State::New);

    go->SetActive(true);
    rec->SetEnabled(false);  // before its start hook
    rec->SetEnabled(true);
    world.Step();
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    // A disable before start falls back to Created, one after start gives Stopped, and enabling a
    // stopped component returns straight to Started without another start hook.
    EXPECT_EQ(seen, (std::vector<State>{State::Created, State::Enabled, State::Created, State::Enabled, State::Started,
                                        State::Stopped, State::Started}));
    EXPECT_EQ(journal.Count("R.Start"), 1u) << "enabled twice before its first frame, started once";

    seen.clear();
    engine::Object::Destroy(go);
    EXPECT_EQ(rec->GetState(), State::Started) << "a deferred destroy leaves it where it is";
    EXPECT_TRUE(rec->IsPendingDestroy());
    EXPECT_FALSE(rec->IsActiveAndEnabled());
    world.Step();
    // The pending destroy is carried out at the end of this frame: the disable hook sees Stopped,
    // the destroy hook Finished.
    EXPECT_EQ(seen, (std::vector<State>{State::Stopped, State::Finished}));
}

TEST(Lifecycle, AComponentDestroyedAgainFromItsOwnHooksGetsEachHookOnce) {
    Journal journal;
    World world;
    GameObject* go = world.CreateObject("Go");
    auto* fromDisable = go->AddComponent<HookRecorder>(&journal, "D");
    // The hook asks for the destruction that is already under way; the nested call must not run
    // disable or destroy a second time.
    fromDisable->onDisable = [](HookRecorder& r) { engine::Object::DestroyImmediate(&r); };
    auto* fromDestroy = go->AddComponent<HookRecorder>(&journal, "X");
    fromDestroy->onDestroy = [](HookRecorder& r) { engine::Object::DestroyImmediate(&r); };
    world.Step();

    engine::Object::DestroyImmediate(fromDisable);
    engine::Object::DestroyImmediate(fromDestroy);
    EXPECT_EQ(journal.Count("D.Disable"), 1u);
    EXPECT_EQ(journal.Count("D.Destroy"), 1u);
    EXPECT_EQ(journal.Count("X.Destroy"), 1u);
    EXPECT_EQ(go->GetComponent<HookRecorder>(), nullptr);
}
