#include "framework/PoolingTypes.h"

#include "engine/content/Reflection.h"
#include "framework/PoolableObject.h"
#include "framework/PoolingManager.h"

// The designer fields of the pooling types: these names are the keys content files use. The pool
// binding is run-time state: clones copy it, files never set it.

namespace Varkon::Pooling {

void PoolableObject::Reflect(engine::Fields<PoolableObject>& f) {
    f.Field("OnReleasedEvent", &PoolableObject::OnReleasedEvent)
        .Field("OnUseEvent", &PoolableObject::OnUseEvent)
        .State("m_Initialized", &PoolableObject::m_Initialized)
        .State("m_PoolId", &PoolableObject::m_PoolId);
}

// The pools are built at run time by their users; the manager has nothing to set in a file.
void PoolingManager::Reflect(engine::Fields<PoolingManager>&) {}

void RegisterPoolingTypes() {
    engine::RegisterType<PoolingManager>("PoolingManager");
    engine::RegisterType<PoolableObject>("PoolableObject");
}

}  // namespace Varkon::Pooling
