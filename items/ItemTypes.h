#pragma once

namespace Varkon::Items {

// Registers the item data-asset types (with their designer fields) with the engine's type
// registry. Called once at start-up (and by tests); calling it again is harmless.
void RegisterItemTypes();

}  // namespace Varkon::Items
