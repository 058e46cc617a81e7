/*
 * Binds a pooled object to its pool id on the first call and keeps that id if called again.
 */
#include "framework/PoolableObject.h"

#include <utility>

#include "engine/core/Log.h"

namespace Varkon::Pooling {

void PoolableObject::Init(std::string poolId) {
    if (m_Initialized) {
        engine::Log::Error(this, "You are attempting to initialize a poolable object, but it's already initialized!!");
        return;
    }
    m_PoolId = std::move(poolId);
    m_Initialized = true;
}

}  // namespace Varkon::Pooling
