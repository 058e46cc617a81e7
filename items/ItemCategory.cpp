/*
 * Registers an item category's name and item list as fields for the reflection layer.
 */
#include "items/ItemCategory.h"

#include "engine/content/Reflection.h"

namespace Varkon::Items {

void ItemCategory::Reflect(engine::Fields<ItemCategory>& f) {
    f.Field("m_Name", &ItemCategory::m_Name).Field("m_Items", &ItemCategory::m_Items);
}

}  // namespace Varkon::Items
