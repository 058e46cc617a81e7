#include "world/WorldTypes.h"

#include "engine/content/Reflection.h"
#include "world/DamageDealerObject.h"
#include "world/DamageResistance.h"
#include "world/EntityDamageDealer.h"
#include "world/EntityDeathHandler.h"
#include "world/Hitbox.h"
#include "world/SurfaceTypes.h"
#include "world/TriggerHitbox.h"

// The damage model's components content files may name; each class's designer fields are in its own .cpp.

namespace Varkon {

void RegisterWorldTypes() {
    engine::RegisterType<Hitbox>("Hitbox");
    engine::RegisterType<TriggerHitbox>("TriggerHitbox");
    engine::RegisterType<EntityDamageDealer>("EntityDamageDealer");
    engine::RegisterType<DamageDealerObject>("DamageDealerObject");
    engine::RegisterType<EntityDeathHandler>("EntityDeathHandler");
    // The surface types keep their own list, so a new one belongs in RegisterSurfaceTypes and this
    // call brings it in.
    Surfaces::RegisterSurfaceTypes();
}

}  // namespace Varkon
