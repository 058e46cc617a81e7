#pragma once

namespace Varkon {

// Makes the player's components content types (movement, camera and camera forces).
void RegisterPlayerTypes();

// The two halves RegisterPlayerTypes calls, one per source file.
void RegisterPlayerMovementTypes();
void RegisterPlayerCameraTypes();

}  // namespace Varkon
