/*
 * Registers the player's content types group by group, then ControlSettings directly; the vitals
 * group is declared in player/VitalsTypes.h.
 */
#include "player/PlayerTypes.h"

#include "engine/content/Reflection.h"
#include "player/ControlSettings.h"
#include "player/VitalsTypes.h"

namespace Varkon {

void RegisterPlayerTypes() {
    RegisterPlayerMovementTypes();
    RegisterPlayerCameraTypes();
    RegisterPlayerInputTypes();
    RegisterPlayerVitalsTypes();
    engine::RegisterType<ControlSettings>("ControlSettings");
}

}  // namespace Varkon
