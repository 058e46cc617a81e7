#pragma once

namespace Varkon {

// Registers the framework's small scene components (impact events, delayed destruction,
// start-up switches, back-and-forth motion, pivot markers, light effects) with their designer
// fields. Called once at start-up (and by tests); calling it again is harmless.
void RegisterUtilityTypes();

}  // namespace Varkon
