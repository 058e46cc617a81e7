#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/CoreStates.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using detail::LifecycleState;
using detail::OrderEntry;
using detail::TimedDestroy;

LifecycleState& S() { return Context::CurrentCore().lifecycle; }

}  // namespace

detail::LifecycleState::LifecycleState(uint64_t firstVersion) : version(firstVersion) {}
detail::LifecycleState::~LifecycleState() = default;

namespace {

// Borrows a pair of scratch lists for the duration of one operation.
class Scratch {
public:
    // The depth is both the index of this level's lists and a count of live Scratch objects, so
    // scopes must end in reverse order of their start. A hook that opens another Scratch gets the
    // next level and leaves this one's lists alone.
    Scratch() : m_Depth(S().scratchDepth++) {
        LifecycleState& s = S();
        if (s.scratchComponents.size() <= m_Depth) {
            s.scratchComponents.resize(m_Depth + 1);
            s.scratchObjects.resize(m_Depth + 1);
        }
        Components().clear();
        Objects().clear();
    }
    // Clearing drops the pointers but keeps the capacity for the next user of this level.
    ~Scratch() {
        Components().clear();
        Objects().clear();
        --S().scratchDepth;
    }
    std::vector<Component*>& Components() { return S().scratchComponents[m_Depth]; }
    std::vector<GameObject*>& Objects() { return S().scratchObjects[m_Depth]; }

private:
    size_t m_Depth;
};

// Destroyed and unload hooks may create objects below the dying ones, which then go in a further
// pass; hooks that keep doing so are stopped after this many passes.
constexpr int kMaxDestroyPasses = 8;

// Every object's transform is its first component and has no hooks; its object knows it.
bool IsTransform(const Component* c) {
    const GameObject* go = c->GetGameObject();
    return go && go->GetTransform() == c;
}

// An object's components but its transform, in component order.
void AppendComponents(const GameObject* go, std::vector<Component*>& out) {
    for (const auto& c : go->GetComponentList()) {
        if (!IsTransform(c.get())) out.push_back(c.get());
    }
}

// Components of a subtree's objects that are active in the hierarchy, in hierarchy order.
void GatherActive(GameObject* root, std::vector<Component*>& out) {
    root->VisitHierarchy(
        [&](GameObject* go) {
            AppendComponents(go, out);
            return true;
        },
        /*includeInactive=*/false);
}

// Components of a subtree's objects whose own flag is on below the root: what was active before
// the root itself was switched off.
void GatherFormerlyActive(GameObject* go, std::vector<Component*>& out) {
    AppendComponents(go, out);
    const size_t n = go->GetChildCount();
    for (size_t i = 0; i < n; ++i) {
        GameObject* child = go->GetChildObject(i);
        if (child->IsActiveSelf()) GatherFormerlyActive(child, out);
    }
}

void GatherSubtree(GameObject* root, std::vector<GameObject*>& objects, std::vector<Component*>& components) {
    root->VisitHierarchy(
        [&](GameObject* go) {
            objects.push_back(go);
            AppendComponents(go, components);
            return true;
        },
        /*includeInactive=*/true);
}

}  // namespace

// Decides which lifecycle steps and hooks are due; Component::Step takes each step.
struct LifecycleHooks {
    using State = ComponentState;

    static LifecycleKey Key() { return {}; }

    // Created, and neither destroyed nor silenced: a state from which enabling is possible.
    static bool IsLive(State s) { return s != State::New && s != State::Finished; }

    static bool CanCreate(Component* c) {
        GameObject* go = c->GetGameObject();
        return c->IsAlive() && c->GetState() == State::New && !c->IsPendingDestroy() && go &&
               !go->IsPendingDestroy() && go->IsActiveInHierarchy();
    }

    static bool ShouldBeEnabled(Component* c) {
        GameObject* go = c->GetGameObject();
        return c->IsAlive() && IsLive(c->GetState()) && !c->IsPendingDestroy() && c->IsEnabled() && go &&
               !go->IsPendingDestroy() && go->IsActiveInHierarchy();
    }

    static bool ShouldTick(const Component* c) {
        return c->GetState() == State::Started && !c->IsPendingDestroy() && !c->GetGameObject()->IsPendingDestroy();
    }

    // Reports reach created, enabled components even before their first frame.
    static bool ShouldReceiveReports(const Component* c) {
        return c->IsEnabledHookOn() && !c->IsPendingDestroy() && !c->GetGameObject()->IsPendingDestroy();
    }

    // The components whose created hooks are running, innermost last: one destroyed inside its
    // own is silenced.
    static bool InCreate(const Component* c) {
        const std::vector<Component*>& creating = S().creating;
        return std::find(creating.begin(), creating.end(), c) != creating.end();
    }

    static void Create(Component* c) {
        std::vector<Component*>& creating = S().creating;
        creating.push_back(c);
        c->Step(LifeStep::Create, Key());
        RANGE_ASSERT(!creating.empty() && creating.back() == c, "created hooks ended out of order");
        creating.pop_back();
    }

    // A component enabled, disabled and enabled again before its start hook is listed twice; the
    // second entry finds it started and does nothing.
    static void QueueStart(Component* c) { S().startQueue.push_back(c->GetHandle()); }

    static void RefreshEnabled(Component* c) {
        if (!c->IsAlive()) return;
        const bool should = ShouldBeEnabled(c);
        if (should && !c->IsEnabledHookOn()) {
            c->Step(LifeStep::Enable, Key());
            if (c->IsAlive() && c->GetState() == State::Enabled) QueueStart(c);
        } else if (!should && c->IsEnabledHookOn()) {
            c->Step(LifeStep::Disable, Key());
        }
    }

    // Components that activate first are both created and enabled before any other in the list is
    // created. The rest are then all created before any of them is enabled, so OnEnable can count
    // on its neighbours' OnCreate. The later loops pass over the early ones again without effect,
    // because their flags are already set, and duplicates in the list are harmless for the same
    // reason.
    static void Activate(std::vector<Component*>& list) {
        for (Component* c : list) {
            if (c->IsAlive() && c->ActivatesFirst() && CanCreate(c)) Create(c);
        }
        for (Component* c : list) {
            if (c->IsAlive() && c->ActivatesFirst()) RefreshEnabled(c);
        }
        for (Component* c : list) {
            if (CanCreate(c)) Create(c);
        }
        for (Component* c : list) RefreshEnabled(c);
    }

    static void Disable(Component* c) {
        if (c->IsEnabledHookOn()) c->Step(LifeStep::Disable, Key());
    }

    static void MarkPending(Component* c) {
        c->MarkDestroyRequested(Key());
        if (c->GetState() != State::Finished && InCreate(c)) c->Step(LifeStep::Silence, Key());
    }

    // Disabled hooks for all, then destroyed hooks for all, then every handle dies.
    static void DestroyAll(std::vector<GameObject*>& objects, std::vector<Component*>& components) {
        for (GameObject* go : objects) go->MarkDestroying(Key());
        for (Component* c : components) MarkPending(c);
        for (Component* c : components) {
            if (c->IsAlive()) Disable(c);
        }
        for (Component* c : components) c->StopAllCoroutines();
        for (Component* c : components) {
            if (c->IsAlive()) c->Step(LifeStep::Destroy, Key());
        }
        for (Component* c : components) {
            c->StopAllCoroutines();
            c->ReleaseHandle(Key());
        }
        for (GameObject* go : objects) go->ReleaseHandles(Key());
        ++S().version;
        S().orderDirty = true;
    }

    // Unlinks dead objects from their live parents or from their scene's roots, and hands
    // their storage to the graveyard; memory is freed at the end of the frame, so raw pointers
    // held by the calling code stay valid until then.
    static void ReleaseObjects(std::vector<GameObject*>& objects) {
        for (GameObject* go : objects) go->GetTransform()->DetachDying(Key());
        for (GameObject* go : objects) {
            if (auto owned = go->GetScene()->TakeObject(go, Key())) S().deadObjects.push_back(std::move(owned));
        }
    }

    // Gathers the live objects and components of a subtree; dead objects are walked through, so
    // what destroyed hooks attached below them is found too.
    static void GatherLive(GameObject* root, std::vector<GameObject*>& objects, std::vector<Component*>& components) {
        root->VisitHierarchy(
            [&](GameObject* go) {
                if (go->IsAlive() && !go->IsDestroying()) objects.push_back(go);
                for (const auto& c : go->GetComponentList()) {
                    if (c->IsAlive() && !IsTransform(c.get())) components.push_back(c.get());
                }
                return true;
            },
            /*includeInactive=*/true);
    }

    static void DestroyComponent(Component* c) {
        GameObject* go = c->GetGameObject();
        MarkPending(c);
        Disable(c);
        if (!c->IsAlive()) return;  // its disabled hook destroyed it
        c->StopAllCoroutines();
        c->Step(LifeStep::Destroy, Key());
        c->StopAllCoroutines();
        c->ReleaseHandle(Key());
        if (go) {
            if (auto owned = go->TakeComponent(c, Key())) S().deadComponents.push_back(std::move(owned));
        }
        ++S().version;
        S().orderDirty = true;
    }

    static void Start(Component* c) {
        if (c->IsAlive() && c->GetState() == State::Enabled && !c->IsPendingDestroy() &&
            !c->GetGameObject()->IsPendingDestroy()) {
            c->Step(LifeStep::Start, Key());
        }
    }

    static void Run(Component* c, FrameHook hook) { c->Run(hook, Key()); }
};

namespace {

// Every component of the loaded scenes in hierarchy order, the persistent scene first; each
// entry's sequence is its place in that walk.
void WalkOrder(std::vector<OrderEntry>& order) {
    order.clear();
    uint32_t sequence = 0;
    auto addScene = [&](const Scene* scene) {
        if (!scene) return;
        scene->VisitHierarchy(
            [&](GameObject* go) {
                for (const auto& c : go->GetComponentList()) {
                    if (IsTransform(c.get())) continue;
                    order.push_back({c.get(), c->GetHandle(), c->ExecutionOrder(), sequence++});
                }
                return true;
            },
            /*includeInactive=*/true);
    };
    addScene(SceneManager::GetPersistentScene());
    for (int i = 0; i < SceneManager::GetSceneCount(); ++i) addScene(SceneManager::GetSceneAt(i));
}

bool RunsBefore(const OrderEntry& a, const OrderEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

// The order the frame hooks run in: execution order, then the walk's.
void BuildOrder(std::vector<OrderEntry>& order) {
    WalkOrder(order);
    std::sort(order.begin(), order.end(), RunsBefore);
}

void RebuildOrder() {
    LifecycleState& s = S();
    if (!s.orderDirty) return;
    BuildOrder(s.order);
    s.orderDirty = false;
}

template <FrameHook hook>
void ForEachTicking() {
    Lifecycle::FlushStarts();
    RebuildOrder();
    LifecycleState& s = S();
    const size_t n = s.order.size();
    for (size_t i = 0; i < n && i < s.order.size(); ++i) {
        OrderEntry e = s.order[i];
        if (!e.handle.IsAlive()) continue;
        if (LifecycleHooks::ShouldTick(e.component)) LifecycleHooks::Run(e.component, hook);
    }
}

}  // namespace

Lifecycle::Batch::Batch() { ++S().batchDepth; }

Lifecycle::Batch::~Batch() { Close(); }

// The raw pointer is read again when the outermost batch closes, so the object's storage must last
// until then.
void Lifecycle::Batch::AddRoot(GameObject* root) { S().batchRoots.push_back(root); }

void Lifecycle::Batch::Close() {
    if (!m_Open) return;
    m_Open = false;
    LifecycleState& s = S();
    RANGE_ASSERT(s.batchDepth > 0, "a batch closed that was not open");
    if (--s.batchDepth > 0) return;  // the outermost batch runs the hooks
    Scratch scratch;
    std::vector<Component*>& list = scratch.Components();
    // Take the roots out first: hooks may open batches of their own.
    std::vector<GameObject*>& roots = scratch.Objects();
    roots.swap(s.batchRoots);
    for (GameObject* root : roots) {
        if (root->IsAlive()) GatherActive(root, list);
    }
    for (ObjectHandle h : s.batchLoose) {
        if (Component* c = static_cast<Component*>(h.Get())) {
            if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
        }
    }
    s.batchLoose.clear();
    ++s.version;
    LifecycleHooks::Activate(list);
}

bool Lifecycle::IsBatchOpen() { return S().batchDepth > 0; }

void Lifecycle::ComponentAttached(Component* component) {
    RANGE_ASSERT(component->GetGameObject(), "a component was attached to no object");
    LifecycleState& s = S();
    ++s.version;
    s.orderDirty = true;
    if (s.batchDepth > 0) {
        s.batchLoose.push_back(component->GetHandle());
        return;
    }
    if (!component->GetGameObject()->IsActiveInHierarchy()) return;
    Scratch scratch;
    scratch.Components().push_back(component);
    LifecycleHooks::Activate(scratch.Components());
}

void Lifecycle::ActiveChanged(GameObject* object, bool wasActiveInHierarchy) {
    LifecycleState& s = S();
    ++s.version;
    bool now = object->IsActiveInHierarchy();
    if (now == wasActiveInHierarchy) return;
    Scratch scratch;
    std::vector<Component*>& list = scratch.Components();
    if (now) {
        if (s.batchDepth > 0) {
            s.batchRoots.push_back(object);
            return;
        }
        GatherActive(object, list);
        LifecycleHooks::Activate(list);
    } else {
        GatherFormerlyActive(object, list);
        for (Component* c : list) {
            if (c->IsAlive()) LifecycleHooks::Disable(c);
        }
        // Deactivation ends the timed sequences of every component below, enabled or not.
        for (Component* c : list) {
            if (c->IsAlive()) c->StopAllCoroutines();
        }
    }
}

void Lifecycle::EnabledChanged(Component* component) {
    ++S().version;
    // A component not yet created has its enabled flag read when Activate reaches it.
    if (!component->IsCreated()) return;
    LifecycleHooks::RefreshEnabled(component);
}

void Lifecycle::HierarchyChanged() {
    ++S().version;
    S().orderDirty = true;
}

void Lifecycle::RequestDestroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->IsPendingDestroy()) return;
    Scratch scratch;
    GatherSubtree(object, scratch.Objects(), scratch.Components());
    for (GameObject* go : scratch.Objects()) go->MarkDestroyRequested(LifecycleHooks::Key());
    for (Component* c : scratch.Components()) LifecycleHooks::MarkPending(c);
    S().pendingDestroy.push_back(object->GetHandle());
    ++S().version;
}

void Lifecycle::RequestDestroy(Component* component) {
    if (!component || !component->IsAlive() || component->IsPendingDestroy()) return;
    if (IsTransform(component)) {
        Log::Error(component, "A transform cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    LifecycleHooks::MarkPending(component);
    S().pendingDestroy.push_back(component->GetHandle());
    ++S().version;
}

void Lifecycle::DestroyNow(GameObject* object) {
    if (!object || !object->IsAlive() || object->IsDestroying()) return;
    // Destroyed hooks may attach new objects or components below the dying ones; they go too.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        Scratch scratch;
        LifecycleHooks::GatherLive(object, scratch.Objects(), scratch.Components());
        if (scratch.Objects().empty() && scratch.Components().empty()) return;
        LifecycleHooks::DestroyAll(scratch.Objects(), scratch.Components());
        LifecycleHooks::ReleaseObjects(scratch.Objects());
    }
    Log::Error("Destroying '{0}' kept creating objects below it; stopped after {1} passes.", object->GetName(),
               kMaxDestroyPasses);
}

void Lifecycle::DestroyNow(Component* component) {
    if (!component || !component->IsAlive()) return;
    if (IsTransform(component)) {
        Log::Error(component, "A transform cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    LifecycleHooks::DestroyComponent(component);
}

void Lifecycle::DestroyAfter(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    // The object is not marked pending, so it goes on ticking until the delay has passed. The
    // handle makes the entry harmless if the object dies earlier.
    S().timedDestroy.push_back({object->GetHandle(), Time::timeTicks() + Time::SecondsToTicks(delaySeconds)});
}

void Lifecycle::FlushStarts() {
    LifecycleState& s = S();
    // The size is read on every turn, so components enabled by an OnStart are started in this same
    // flush.
    for (size_t i = 0; i < s.startQueue.size(); ++i) {
        if (Component* c = static_cast<Component*>(s.startQueue[i].Get())) LifecycleHooks::Start(c);
    }
    s.startQueue.clear();
}

void Lifecycle::RunFixedUpdate() { ForEachTicking<FrameHook::FixedUpdate>(); }
void Lifecycle::RunUpdate() { ForEachTicking<FrameHook::Update>(); }
void Lifecycle::RunLateUpdate() { ForEachTicking<FrameHook::LateUpdate>(); }

void Lifecycle::ProcessDestroys() {
    LifecycleState& s = S();
    const int64_t now = Time::timeTicks();
    // Removal moves the last entry into slot i, so i stays put to test it next: with A due, B
    // waiting and C due, removing A brings C to slot 0. The entry is taken out before the call
    // because a destroy hook may append to this list.
    for (size_t i = 0; i < s.timedDestroy.size();) {
        if (s.timedDestroy[i].dueTicks <= now) {
            ObjectHandle h = s.timedDestroy[i].handle;
            s.timedDestroy[i] = s.timedDestroy.back();
            s.timedDestroy.pop_back();
            if (Object* o = h.Get()) Object::DestroyImmediate(o);
        } else {
            ++i;
        }
    }
    // Destroy hooks may ask for more destruction; that joins this same pass.
    for (size_t i = 0; i < s.pendingDestroy.size(); ++i) {
        if (Object* o = s.pendingDestroy[i].Get()) Object::DestroyImmediate(o);
    }
    s.pendingDestroy.clear();
}

// Raw pointers to destroyed objects and components become invalid here, so this belongs outside
// any hook or running walk.
void Lifecycle::FreeDestroyed() {
    LifecycleState& s = S();
    s.deadComponents.clear();
    s.deadObjects.clear();
}

namespace {

FrameHook HookOf(ApplicationEvent event) {
    switch (event) {
        case ApplicationEvent::Background: return FrameHook::ApplicationBackground;
        case ApplicationEvent::Foreground: return FrameHook::ApplicationForeground;
        case ApplicationEvent::Quit: break;
    }
    return FrameHook::ApplicationQuit;
}

}  // namespace

void Lifecycle::SendApplicationEvent(ApplicationEvent event) {
    const FrameHook hook = HookOf(event);
    RebuildOrder();
    LifecycleState& s = S();
    const size_t n = s.order.size();
    for (size_t i = 0; i < n && i < s.order.size(); ++i) {
        OrderEntry e = s.order[i];
        if (!e.handle.IsAlive()) continue;
        if (e.component->IsActiveAndEnabled()) LifecycleHooks::Run(e.component, hook);
    }
}

namespace {

// Components of one object that may receive a report, collected first so a hook that adds or
// removes components does not disturb the walk.
template <class F>
void SendToObject(GameObject* object, F&& call) {
    if (!object || !object->IsAlive() || !object->IsActiveInHierarchy()) return;
    Scratch scratch;
    std::vector<Component*>& list = scratch.Components();
    for (const auto& c : object->GetComponentList()) list.push_back(c.get());
    for (Component* c : list) {
        // Tested just before each call, since an earlier component's hook may have disabled or
        // destroyed this one.
        if (c->IsAlive() && LifecycleHooks::ShouldReceiveReports(c)) call(c);
    }
}

}  // namespace

void Lifecycle::SendTriggerEnter(GameObject* object, Collider* other) {
    SendToObject(object, [other](Component* c) { c->RunTriggerEnter(other, LifecycleHooks::Key()); });
}

void Lifecycle::SendTriggerExit(GameObject* object, Collider* other) {
    SendToObject(object, [other](Component* c) { c->RunTriggerExit(other, LifecycleHooks::Key()); });
}

void Lifecycle::SendCollisionEnter(GameObject* object, const CollisionInfo& collision) {
    SendToObject(object, [&collision](Component* c) { c->RunCollisionEnter(collision, LifecycleHooks::Key()); });
}

void Lifecycle::UnloadScene(Scene* scene) {
    if (!scene) return;
    // All disabled hooks of the scene, then all destroyed hooks. Objects that those hooks
    // create in the scene are destroyed in a further pass.
    const std::vector<GameObject*>& roots = scene->GetRootGameObjects();
    for (int pass = 0; pass < kMaxDestroyPasses && !roots.empty(); ++pass) {
        Scratch scratch;
        std::vector<GameObject*>& objects = scratch.Objects();
        std::vector<Component*>& components = scratch.Components();
        for (size_t i = 0; i < roots.size(); ++i) LifecycleHooks::GatherLive(roots[i], objects, components);
        LifecycleHooks::DestroyAll(objects, components);
        LifecycleHooks::ReleaseObjects(objects);
    }
    if (!roots.empty()) {
        Log::Error("Unloading scene '{0}' kept creating objects; stopped after {1} passes.", scene->GetName(),
                   kMaxDestroyPasses);
    }
}

uint64_t Lifecycle::StructureVersion() { return S().version; }

namespace {

// The walk finds the entry's component at the entry's sequence, with the same execution order.
bool MatchesWalk(const OrderEntry& entry, const std::vector<OrderEntry>& walk) {
    return entry.sequence < walk.size() && walk[entry.sequence].component == entry.component &&
           walk[entry.sequence].order == entry.order;
}

}  // namespace

// A clean cached order must be the one a rebuild gives now: a change that could move a component
// in it (or add or remove one) must have marked it dirty. Without sorting anew: every cached entry
// must be the component the walk finds at the entry's sequence, with its execution order, and
// the entries must run in order; with as many entries as the walk, that is the rebuild.
void Lifecycle::Validate() {
    LifecycleState& s = S();
    RANGE_ASSERT(s.batchDepth == 0 && s.creating.empty(), "lifecycle: a batch or a created hook is still open");
    if (s.orderDirty) return;
    std::vector<OrderEntry>& walk = s.validationOrder;
    WalkOrder(walk);
    RANGE_ASSERT(walk.size() == s.order.size(),
                 "lifecycle: the cached hook order misses components or keeps dead ones");
    for (size_t i = 0; i < s.order.size(); ++i) {
        const OrderEntry& cached = s.order[i];
        RANGE_ASSERT(cached.handle.IsAlive(), "lifecycle: the cached hook order keeps a destroyed component");
        RANGE_ASSERT(MatchesWalk(cached, walk) && (i == 0 || RunsBefore(s.order[i - 1], cached)),
                     "lifecycle: the cached hook order is not the execution and hierarchy order");
    }
    walk.clear();
}

// scratchDepth is left alone, because each live Scratch still lowers it when its scope ends.
void Lifecycle::Reset() {
    LifecycleState& s = S();
    s.batchDepth = 0;
    s.batchRoots.clear();
    s.batchLoose.clear();
    s.startQueue.clear();
    s.order.clear();
    s.orderDirty = true;
    s.pendingDestroy.clear();
    s.timedDestroy.clear();
    FreeDestroyed();
    // The version moves on rather than restarting, so a value remembered from before the reset
    // does not match.
    ++s.version;
}

}  // namespace engine
