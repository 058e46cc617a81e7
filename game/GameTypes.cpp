/*
 * Registers six scene component and asset classes with the engine, each under a text name equal to
 * its class name, so content can refer to them by that name once this has run.
 */
#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/CatalogueCycler.h"
#include "game/GunLibrary.h"
#include "game/HolsterCycler.h"
#include "game/ShotLog.h"
#include "game/TargetSwing.h"
#include "game/bot/PlayBotSettings.h"

// The game's own scene components and data assets.
void RegisterGameTypes() {
    engine::RegisterType<TargetSwing>("TargetSwing");
    engine::RegisterType<GunLibrary>("GunLibrary");
    engine::RegisterType<CatalogueCycler>("CatalogueCycler");
    engine::RegisterType<HolsterCycler>("HolsterCycler");
    engine::RegisterType<ShotLog>("ShotLog");
    engine::RegisterType<PlayBotSettings>("PlayBotSettings");
}
