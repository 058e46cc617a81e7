#include "framework/FrameworkTypes.h"

#include "engine/content/Reflection.h"
#include "framework/utilities/DontDestroyOnLoad.h"
#include "framework/scene/GameManager.h"
#include "framework/actors/Player.h"
#include "framework/scene/PlayerSpawnPoints.h"
#include "framework/pools/PoolingTypes.h"
#include "framework/utilities/UtilityTypes.h"
#include "framework/scene/WorldManager.h"

// The actors and the scene flow that content files may name; each class's designer fields are in
// its own .cpp. The actors' event bus is run-time state built with each actor, never content.

namespace Varkon {

void RegisterFrameworkTypes() {
    engine::RegisterType<Entity>("Entity");
    engine::RegisterType<Humanoid>("Humanoid");
    engine::RegisterType<Player>("Player");
    engine::RegisterType<GameManager>("GameManager");
    engine::RegisterType<PlayerSpawnPoints>("PlayerSpawnPoints");
    engine::RegisterType<WorldManager>("WorldManager");
    engine::RegisterType<DontDestroyOnLoad>("DontDestroyOnLoad");
    RegisterUtilityTypes();
    Pooling::RegisterPoolingTypes();
}

}  // namespace Varkon
