#pragma once

// The core states of one engine::Context, for engine/core's own files. Each facade's file reaches
// its member through Context::CurrentCore(). Members are made in the order declared and destroyed
// in reverse: the scenes go first, while the lifecycle, the sequences and the object table they
// report to still stand; the object table goes last.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimeState.h"
#include "engine/core/Tween.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class EngineSystem;
class GameObject;
class Scene;
class Transform;

namespace detail {

// ---- the object table (Object.cpp) ---------------------------------------------------------

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;  // of the object in it; 0 while free
};

struct ObjectTable {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// ---- application and screen (Application.cpp, Screen.cpp) ---------------------------------

struct ApplicationState {
    bool quitRequested = false;
    bool background = false;
    bool quitNotified = false;
    int targetFrameRate = -1;
    ObjectHandle cursorTexture;
    Vec2 cursorHotSpot;
    std::string persistentDataPath;
    Event<> backgrounded;
    Event<> foregrounded;
    Event<> quitting;
};

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 0.0f;
    bool hasOverride = false;
    Rect safeAreaOverride;
};

// ---- layer names (LayerNames.cpp) ----------------------------------------------------------

struct LayerNamesState {
    std::array<std::string, 32> names;
    LayerNamesState();
};

// ---- the main-thread queue (MainThreadQueue.cpp) -------------------------------------------

struct QueueState {
    std::mutex mutex;
    std::vector<MainThreadQueue::Task> pending;
    // Swapped with `pending` on each drain so both buffers keep their capacity between frames.
    std::vector<MainThreadQueue::Task> running;
    bool draining = false;
};

// ---- the frame loop (Runtime.cpp) ----------------------------------------------------------

struct RuntimeState {
    std::vector<EngineSystem*> systems;
};

// ---- data asset sources (Resources.cpp) ----------------------------------------------------

struct ResourceSource {
    int id;
    Resources::Source source;
};

struct ResourcesState {
    std::vector<ResourceSource> sources;
    int nextId = 1;
};

// ---- tweens (Tween.cpp) --------------------------------------------------------------------

struct TweenEntry {
    Ref<Transform> target;
    Vec3 from;
    Vec3 to;
    int64_t startTicks = 0;
    int64_t durationTicks = 1;
    int64_t appliedTicks = -1;  // game time last written, so a paused clock writes nothing
    TweenLoop loop = TweenLoop::Once;
    uint32_t generation = 1;
    bool used = false;
};

struct TweenState {
    std::vector<TweenEntry> entries;
    std::vector<uint32_t> freeEntries;
    size_t running = 0;
};

// ---- timed sequences (Coroutine.cpp) -------------------------------------------------------

struct SequenceEntry {
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    ObjectHandle ownerHandle;
    WaitKind kind = WaitKind::None;
    int64_t deadlineTicks = 0;
    double realDeadline = 0.0;
    int64_t readyFrame = 0;
    uint32_t generation = 1;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
};

struct SchedulerState {
    std::vector<SequenceEntry> entries;
    std::vector<uint32_t> freeEntries;
    uint32_t current = CoroutineHandle::InvalidIndex;
    size_t running = 0;
    bool inEndOfFrame = false;
};

// ---- the lifecycle (Lifecycle.cpp) ---------------------------------------------------------

struct OrderEntry {
    Component* component;
    ObjectHandle handle;
    int order;
    uint32_t sequence;
};

struct TimedDestroy {
    ObjectHandle handle;
    int64_t dueTicks;
};

struct LifecycleState {
    int batchDepth = 0;
    std::vector<GameObject*> batchRoots;
    std::vector<ObjectHandle> batchLoose;  // components attached during a batch
    std::vector<ObjectHandle> startQueue;
    std::vector<Component*> creating;  // components whose created hooks are running, innermost last
    std::vector<OrderEntry> order;
    bool orderDirty = true;
    std::vector<OrderEntry> validationOrder;  // a fresh order to compare with (RANGE_VALIDATE)
    std::vector<ObjectHandle> pendingDestroy;
    std::vector<TimedDestroy> timedDestroy;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    // Scratch lists, one per nesting level of hook calls, reused so that activation and
    // destruction do not allocate once warmed up. A deque, because a nested level is added
    // while outer levels are in use and their lists must not move.
    std::deque<std::vector<Component*>> scratchComponents;
    std::deque<std::vector<GameObject*>> scratchObjects;
    size_t scratchDepth = 0;
    // Counts structure changes. Each context counts from its own base, so a value cached from
    // one context never matches another's.
    uint64_t version;

    explicit LifecycleState(uint64_t firstVersion);
    ~LifecycleState();
};

// ---- scenes (SceneManager.cpp) -------------------------------------------------------------

struct SceneProvider {
    SceneManager::Provider provide;
    SceneManager::Query knows;
};

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneManagerState {
    std::vector<std::string> buildList;
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<SceneProvider> providers;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<Scene>> unloaded;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<PendingLoad> pending;
    Event<Scene*, LoadSceneMode> sceneLoaded;

    SceneManagerState();
    ~SceneManagerState();
};

// ---- all of them, in order ----------------------------------------------------------------

struct CoreStates {
    // `serial` numbers the context, so that its structure versions are its own.
    explicit CoreStates(uint64_t serial);

    ObjectTable objects;
    Time::State time;
    RandomStream random;
    ApplicationState application;
    ScreenState screen;
    LayerNamesState layers;
    QueueState queue;
    RuntimeState runtime;
    ResourcesState resources;
    TweenState tweens;
    SchedulerState sequences;
    LifecycleState lifecycle;
    SceneManagerState scenes;
};

}  // namespace detail
}  // namespace engine
