/*
 * The base registers no fields and ignores activation; derived classes supply the damage.
 */
#include "world/DamageDealerObject.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void DamageDealerObject::Reflect(engine::Fields<DamageDealerObject>&) {}

void DamageDealerObject::ActivateDamage(Entity*) {}

}  // namespace Varkon
