#include "framework/FrameworkTypes.h"

#include "engine/content/Reflection.h"
#include "framework/DontDestroyOnLoad.h"
#include "framework/GameManager.h"
#include "framework/Player.h"
#include "framework/PlayerSpawnPoints.h"
#include "framework/PoolingTypes.h"
#include "framework/UtilityTypes.h"
#include "framework/WorldManager.h"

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
