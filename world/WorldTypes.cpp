#include "world/WorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "world/Hitbox.h"

namespace Varkon {

void RegisterWorldTypes() { engine::TypeRegistry::Register<Hitbox>("Hitbox"); }

}  // namespace Varkon
