#pragma once

namespace Varkon {

// Makes the player's components content types (movement, camera and camera forces, input).
void RegisterPlayerTypes();

// The parts RegisterPlayerTypes calls, one per source file.
void RegisterPlayerMovementTypes();
void RegisterPlayerCameraTypes();
void RegisterPlayerInputTypes();

}  // namespace Varkon
