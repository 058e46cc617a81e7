#include "framework/pools/PoolingTypes.h"

#include "engine/content/Reflection.h"
#include "framework/pools/PoolableObject.h"
#include "framework/pools/PoolingManager.h"

// The pooling types content files may name; each class's designer fields are in its own .cpp.

namespace Varkon::Pooling {

void RegisterPoolingTypes() {
    engine::RegisterType<PoolingManager>("PoolingManager");
    engine::RegisterType<PoolableObject>("PoolableObject");
}

}  // namespace Varkon::Pooling
