#pragma once

namespace Varkon {

// Registers the world's component types with the engine's type registry. Called once at start-up
// (and by tests); calling it again is harmless.
void RegisterWorldTypes();

}  // namespace Varkon
