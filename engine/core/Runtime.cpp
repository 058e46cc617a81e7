/*
 * Drives the engine from one call per frame: Frame advances the clocks, then runs scripts,
 * systems, sequences and destruction in a fixed order. Initialize puts the clocks, random stream
 * and other shared state at a known start, and Shutdown unloads the scenes before it drops what
 * their hooks may still use. Systems are held as plain pointers that are not owned here, so each
 * must stay alive until it is removed or Shutdown clears the list.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Screen.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimeState.h"
#include "engine/core/Tween.h"

namespace engine {

namespace {

struct RuntimeState {
    bool initialized = false;
    std::vector<EngineSystem*> systems;
};

RuntimeState& S() {
    static RuntimeState state;
    return state;
}

template <class F>
void ForEachSystem(F&& f) {
    auto& systems = S().systems;
    // The index and the fresh size check let a system add another during its call, which could
    // reallocate the vector and would break iterators.
    for (size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}

}  // namespace

void Runtime::Initialize(const RuntimeSettings& settings) {
    // Initializing twice goes through Shutdown, which also empties the system list, so systems
    // have to be added again afterwards.
    if (S().initialized) Shutdown();
    Time::State& t = Time::GetState();
    t = Time::State{};
    Time::SetFixedDeltaTime(settings.fixedDeltaTime);
    Time::SetMaximumDeltaTime(settings.maximumDeltaTime);
    Time::SetTimeScale(settings.timeScale);
    Random::InitState(settings.randomSeed);
    Application::Reset();
    LayerNames::Reset();
    Screen::Reset();
    Lifecycle::Reset();
    S().initialized = true;
}

void Runtime::Shutdown() {
    SceneManager::UnloadAll();
    // Listeners that are not bound to an object would otherwise outlive the run.
    SceneManager::SceneLoaded().Clear();
    CoroutineScheduler::Clear();
    Tween::Clear();
    Lifecycle::Reset();
    MainThreadQueue::Clear();
    S().systems.clear();
    Time::GetState() = Time::State{};
    S().initialized = false;
}

bool Runtime::IsInitialized() { return S().initialized; }

void Runtime::AddSystem(EngineSystem* system) {
    auto& systems = S().systems;
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
    auto& systems = S().systems;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void Runtime::Frame(double realDeltaSeconds) {
    Time::State& t = Time::GetState();
    // Written as a negated test so that NaN, like a negative time, becomes zero.
    if (!(realDeltaSeconds >= 0.0)) realDeltaSeconds = 0.0;

    // Clocks for this frame. The frame time is capped so a long stall does not run a burst of
    // fixed steps.
    t.realtime += realDeltaSeconds;
    // Only the game clocks are capped; realtime above has already taken the full duration.
    int64_t unscaled = std::min(Time::SecondsToTicks(realDeltaSeconds), t.maxDeltaTicks);
    t.unscaledDeltaTicks = unscaled;
    t.unscaledTicks += unscaled;
    t.deltaTicks = static_cast<int64_t>(static_cast<double>(unscaled) * static_cast<double>(t.timeScale) + 0.5);
    t.timeTicks += t.deltaTicks;
    ++t.frameCount;

    MainThreadQueue::Drain();
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    SceneManager::CompletePendingLoads();
    Lifecycle::FlushStarts();

    // Time left over stays for later frames: with a 0.02 s step, a first frame of 0.05 s runs two
    // steps and leaves 0.01 s.
    while (t.fixedTicks + t.fixedStepTicks <= t.timeTicks) {
        t.fixedTicks += t.fixedStepTicks;
        t.inFixedStep = true;
        Lifecycle::RunFixedUpdate();
        ForEachSystem([](EngineSystem& s) { s.FixedStep(); });
        t.inFixedStep = false;
    }

    Lifecycle::RunUpdate();
    CoroutineScheduler::ResumeFrameWaits();
    Tween::Update();
    ForEachSystem([](EngineSystem& s) { s.Animate(); });
    Lifecycle::RunLateUpdate();
    Lifecycle::ProcessDestroys();
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    CoroutineScheduler::ResumeEndOfFrameWaits();
    // This second pass handles destroys requested during rendering or by end-of-frame waits.
    Lifecycle::ProcessDestroys();
    // Objects are freed before the unloaded scenes they belonged to.
    Lifecycle::FreeDestroyed();
    SceneManager::FreeUnloadedScenes();
}

}  // namespace engine
