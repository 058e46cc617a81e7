/*
 * Binds a pooled object to one pool id and registers its designer events and that binding with
 * reflection.
 */
#include "framework/pools/PoolableObject.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace Varkon::Pooling {

void PoolableObject::Init(std::string poolId) {
    // A refused call keeps the first id. Since clones copy the binding, a template must have it
    // cleared before cloning, as ObjectPool's constructor does, or this check refuses each clone.
    if (m_Initialized) {
        engine::Log::Error(this, "You are attempting to initialize a poolable object, but it's already initialized!!");
        return;
    }
    m_PoolId = std::move(poolId);
    m_Initialized = true;
}

// The pool binding is run-time state: clones copy it, files never set it.
void PoolableObject::Reflect(engine::Fields<PoolableObject>& f) {
    f.Field("OnReleasedEvent", &PoolableObject::OnReleasedEvent)
        .Field("OnUseEvent", &PoolableObject::OnUseEvent)
        .State("m_Initialized", &PoolableObject::m_Initialized)
        .State("m_PoolId", &PoolableObject::m_PoolId);
}

}  // namespace Varkon::Pooling
