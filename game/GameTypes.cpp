#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/GunLibrary.h"
#include "game/ImpactProbe.h"

// The game's own scene components and data assets.
void RegisterGameTypes() {
    engine::RegisterType<ImpactProbe>("ImpactProbe");
    engine::RegisterType<GunLibrary>("GunLibrary");
}
