#pragma once

namespace Varkon {

// Makes the vitals and the player's death content types (player/VitalsTypes.cpp); called by
// RegisterPlayerTypes.
void RegisterPlayerVitalsTypes();

}  // namespace Varkon
