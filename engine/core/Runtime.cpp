#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Coroutine.h"
#include "engine/core/CoreStates.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimeState.h"
#include "engine/core/Tween.h"

namespace engine {

namespace {

std::vector<EngineSystem*>& Systems() { return Context::CurrentCore().runtime.systems; }

template <class F>
void ForEachSystem(F&& f) {
    auto& systems = Systems();
    for (size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}

// The frame's scaled time: the capped frame time times the time scale, but no more than
// kMaxFixedStepsPerFrame fixed steps can simulate this frame. The rest is dropped, not owed to
// later frames, so a huge time scale can neither stall a frame nor overflow the clock.
// `backlog` is the game time the fixed clock has still to simulate.
int64_t ScaledDelta(int64_t unscaled, float timeScale, int64_t stepTicks, int64_t backlog) {
    const int64_t room = std::max<int64_t>(0, Runtime::kMaxFixedStepsPerFrame * stepTicks - backlog);
    const double scaled = static_cast<double>(unscaled) * static_cast<double>(timeScale) + 0.5;
    return scaled >= static_cast<double>(room) ? room : static_cast<int64_t>(scaled);
}

}  // namespace

void Runtime::AddSystem(EngineSystem* system) {
    auto& systems = Systems();
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void Runtime::Frame(double realDeltaSeconds) {
    Time::State& t = Time::GetState();
    if (!(realDeltaSeconds >= 0.0)) realDeltaSeconds = 0.0;

    // Clocks for this frame. The frame time is capped so a long stall does not run a burst of
    // fixed steps.
    t.realtime += realDeltaSeconds;
    int64_t unscaled = std::min(Time::SecondsToTicks(realDeltaSeconds), t.maxDeltaTicks);
    t.unscaledDeltaTicks = unscaled;
    t.unscaledTicks += unscaled;
    t.deltaTicks = ScaledDelta(unscaled, t.timeScale, t.fixedStepTicks, t.timeTicks - t.fixedTicks);
    t.timeTicks += t.deltaTicks;
    ++t.frameCount;

    MainThreadQueue::Drain();
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    SceneManager::CompletePendingLoads();
    Lifecycle::FlushStarts();

    // Bounded as well: a step shortened at run time leaves a backlog that later frames work off.
    for (int step = 0; step < kMaxFixedStepsPerFrame && t.fixedTicks + t.fixedStepTicks <= t.timeTicks; ++step) {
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
    Lifecycle::ProcessDestroys();
    Lifecycle::FreeDestroyed();
    SceneManager::FreeUnloadedScenes();
#if defined(RANGE_VALIDATE)
    Validate();
#endif
}

void Runtime::Validate() {
    RANGE_ASSERT(detail::OpenCallbackInvocations() == 0,
                 "a callback list is still being invoked at the end of a frame");
    ObjectRegistry::Validate();
    Lifecycle::Validate();
    ForEachSystem([](const EngineSystem& s) { s.Validate(); });
}

}  // namespace engine
