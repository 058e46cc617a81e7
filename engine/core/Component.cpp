/*
 * Moves a component through its life by looking up each step in a fixed table, and passes
 * enabling, destruction and timed sequences on to the lifecycle and the coroutine scheduler. The
 * lifecycle calls Step, which sets the new state and then runs the hook. The enabled flag and the
 * destroy request are kept beside that state and do not move it.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // The scheduler's entries hold a raw pointer to their owner, so running sequences must be
    // stopped before this memory goes.
    if (m_CoroutineCount > 0) CoroutineScheduler::StopAll(this);
}

Transform* Component::GetTransform() const { return m_GameObject ? m_GameObject->GetTransform() : nullptr; }

void Component::SetName(std::string name) {
    // The qualified call in the other branch avoids calling this override again.
    if (m_GameObject) m_GameObject->SetName(std::move(name));
    else Object::SetName(std::move(name));
}

// A destroy request makes this false at once, even while the state is still Enabled or Started.
bool Component::IsActiveAndEnabled() const { return IsEnabledHookOn() && !m_DestroyRequested; }

namespace {

using State = ComponentState;

// The diagram in Component.h: each step a state may take, where it leads and the hook it runs.
struct Edge {
    State from;
    LifeStep step;
    State to;
    void (Component::*hook)();
};

}  // namespace

// Nested in Component, so it can name the protected hooks.
struct Component::Edges {
    // Each pair of state and step appears at most once. Enabling from Stopped leads straight to
    // Started, so OnStart runs once: Created, Enabled, Started, Stopped, Started. Enabled and
    // Started have no Destroy row, so they must be disabled first.
    static constexpr Edge table[] = {
        {State::New, LifeStep::Create, State::Created, &Component::OnCreate},
        {State::Created, LifeStep::Enable, State::Enabled, &Component::OnEnable},
        {State::Stopped, LifeStep::Enable, State::Started, &Component::OnEnable},
        {State::Enabled, LifeStep::Start, State::Started, &Component::OnStart},
        {State::Enabled, LifeStep::Disable, State::Created, &Component::OnDisable},
        {State::Started, LifeStep::Disable, State::Stopped, &Component::OnDisable},
        {State::Created, LifeStep::Silence, State::Finished, nullptr},
        {State::Enabled, LifeStep::Silence, State::Finished, nullptr},
        {State::Started, LifeStep::Silence, State::Finished, nullptr},
        {State::Stopped, LifeStep::Silence, State::Finished, nullptr},
        {State::Created, LifeStep::Destroy, State::Finished, &Component::OnDestroy},
        {State::Stopped, LifeStep::Destroy, State::Finished, &Component::OnDestroy},
        {State::New, LifeStep::Destroy, State::New, nullptr},
        {State::Finished, LifeStep::Destroy, State::Finished, nullptr},
    };
};

void Component::Step(LifeStep step, LifecycleKey) {
    const Edge* edge = nullptr;
    for (const Edge& e : Edges::table) {
        if (e.from == m_State && e.step == step) edge = &e;
    }
    RANGE_ASSERT(edge, "a component was asked for a lifecycle step its state does not have");
    RANGE_ASSERT(IsAlive(), "a lifecycle step was asked of a destroyed component");
    if (!edge) return;
    // The state changes first: a hook that asks about its own component sees where it now is.
    m_State = edge->to;
    // The hooks are virtual, so the call through the pointer reaches the derived class's override.
    if (edge->hook) (this->*edge->hook)();
}

void Component::SetEnabledFlag(bool enabled) {
    // Setting the same value again does not notify the lifecycle.
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    Lifecycle::EnabledChanged(this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    if (!routine.IsValid()) return {};
    // The null test here also guards the uses of m_GameObject below.
    if (!IsAlive() || m_DestroyRequested || !m_GameObject) {
        Log::Error(this, "A timed sequence was not started: its component is being destroyed.");
        return {};
    }
    if (!m_GameObject->IsActiveInHierarchy()) {
        Log::Error(this, "A timed sequence was not started: the object '{0}' is inactive.", m_GameObject->GetName());
        return {};
    }
    return CoroutineScheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { CoroutineScheduler::Stop(handle); }

void Component::StopAllCoroutines() {
    if (m_CoroutineCount > 0) CoroutineScheduler::StopAll(this);
}

void Component::RequestDestroy() { Lifecycle::RequestDestroy(this); }
void Component::DestroyNow() { Lifecycle::DestroyNow(this); }

}  // namespace engine
