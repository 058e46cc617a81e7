#include "engine/content/Reflection.h"
#include "player/PlayerMovement.h"
#include "player/PlayerTypes.h"

// The movement component content files may name; its designer fields are in PlayerMovement.cpp,
// its modules' in MovementStateModules.cpp.

namespace Varkon {

void RegisterPlayerMovementTypes() { engine::RegisterType<PlayerMovement>("PlayerMovement"); }

}  // namespace Varkon
