#pragma once

namespace Varkon::Items {

// Registers the item data-asset type and the inventory components (Inventory, StartupInventory)
// with their designer fields in the engine's type registry. Called once at start-up (and by
// tests); calling it again is harmless.
void RegisterItemTypes();

}  // namespace Varkon::Items
