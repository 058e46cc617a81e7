/*
 * One call registers the movement, camera, input and vitals types, in that order.
 */
#include "player/PlayerTypes.h"

#include "player/VitalsTypes.h"

namespace Varkon {

void RegisterPlayerTypes() {
    RegisterPlayerMovementTypes();
    RegisterPlayerCameraTypes();
    RegisterPlayerInputTypes();
    RegisterPlayerVitalsTypes();
}

}  // namespace Varkon
