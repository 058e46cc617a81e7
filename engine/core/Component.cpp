/*
 * Connects a component to its GameObject, to Lifecycle and to the coroutine scheduler. Renaming
 * and transform lookup go to the owning object when there is one, enabling and destruction are
 * passed to Lifecycle, and timed sequences are handed to CoroutineScheduler, which keeps their
 * number in m_CoroutineCount.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Scheduler entries hold a raw pointer to this component, so they must go before its memory
    // does. The count spares a component without sequences the scan over the entries.
    if (m_CoroutineCount > 0) CoroutineScheduler::StopAll(this);
}

Transform* Component::GetTransform() const { return m_GameObject ? m_GameObject->GetTransform() : nullptr; }

void Component::SetName(std::string name) {
    if (m_GameObject) m_GameObject->SetName(std::move(name));
    else Object::SetName(std::move(name));
}

bool Component::IsActiveAndEnabled() const { return m_EnableCalled && !m_PendingDestroy; }

void Component::SetEnabledFlag(bool enabled) {
    if (m_Enabled == enabled) return;
    // Stored before the call so that Lifecycle can read the new value.
    m_Enabled = enabled;
    Lifecycle::EnabledChanged(this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    if (!routine.IsValid()) return {};
    if (!IsAlive() || m_PendingDestroy || !m_GameObject) {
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
