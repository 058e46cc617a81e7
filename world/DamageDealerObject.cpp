/*
 * Gives activation an empty default, so derived classes need not override it.
 */
#include "world/DamageDealerObject.h"

namespace Varkon {

void DamageDealerObject::ActivateDamage(Entity*) {}

}  // namespace Varkon
