/*
 * Ties one vocabulary entry, a property name and its value type, to named content fields.
 */
#include "items/ItemPropertyDefinition.h"

#include "engine/content/Reflection.h"

namespace Varkon::Items {

void ItemPropertyDefinition::Reflect(engine::Fields<ItemPropertyDefinition>& f) {
    f.Field("Name", &ItemPropertyDefinition::Name).Field("Type", &ItemPropertyDefinition::Type);
}

}  // namespace Varkon::Items
