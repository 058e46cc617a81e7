#include "player/PlayerTypes.h"

namespace Varkon {

void RegisterPlayerTypes() {
    RegisterPlayerMovementTypes();
    RegisterPlayerCameraTypes();
    RegisterPlayerInputTypes();
}

}  // namespace Varkon
