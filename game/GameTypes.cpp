#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/GunLibrary.h"
#include "game/ImpactProbe.h"
#include "game/TargetSwing.h"

// The game's own scene components and data assets.
void RegisterGameTypes() {
    engine::RegisterType<ImpactProbe>("ImpactProbe");
    engine::RegisterType<TargetSwing>("TargetSwing");
    engine::RegisterType<GunLibrary>("GunLibrary");
}
