#include "game/GameTypes.h"

// The game's own scene components register here as they arrive; the player replaced the stand-in
// look the first map used, so there are none yet.
void RegisterGameTypes() {}
