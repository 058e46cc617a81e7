#include "items/ItemTypes.h"

#include "engine/content/Reflection.h"
#include "items/Inventory.h"
#include "items/ItemDatabase.h"
#include "items/StartupInventory.h"

// The item types content files may name (content/items/ItemDatabase.json, the inventory
// components in prefabs); each class's designer fields are in its own .cpp.

namespace Varkon::Items {

// Only the data asset and the two components are registered by name; the other classes here appear
// as parts of them.
void RegisterItemTypes() {
    engine::RegisterType<ItemDatabase>("ItemDatabase");
    engine::RegisterType<Inventory>("Inventory");
    engine::RegisterType<StartupInventory>("StartupInventory");
}

}  // namespace Varkon::Items
