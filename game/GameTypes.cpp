#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/ImpactProbe.h"

// The game's own scene components.
void RegisterGameTypes() { engine::RegisterType<ImpactProbe>("ImpactProbe"); }
