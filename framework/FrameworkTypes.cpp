/*
 * Ties the framework's component classes to the names that content and lookups use. Each Reflect
 * function lists the members of one class under string keys, and a derived class first pulls in
 * its base's list, so a Player carries Entity's inventory entry through Humanoid.
 * RegisterFrameworkTypes then enters the classes under their type names and calls the registration
 * functions of the utilities and pools.
 */
#include "framework/FrameworkTypes.h"

#include "engine/content/Material.h"
#include "engine/content/Reflection.h"
#include "framework/DontDestroyOnLoad.h"
#include "framework/GameManager.h"
#include "framework/Player.h"
#include "framework/PlayerSpawnPoints.h"
#include "framework/PoolingTypes.h"
#include "framework/UtilityTypes.h"
#include "framework/WorldManager.h"

// The designer fields of the actors and of the scene flow: these names are the keys content
// files use. The actors' event bus is run-time state built with each actor, never content.

namespace Varkon {

void Entity::Reflect(engine::Fields<Entity>& f) { f.Field("m_Inventory", &Entity::m_Inventory, "Inventory"); }

// Adds no entries of its own, but the link has to stay: Player reaches Entity's fields through it.
void Humanoid::Reflect(engine::Fields<Humanoid>& f) { f.Base<Entity>(); }

void Player::Reflect(engine::Fields<Player>& f) {
    f.Base<Humanoid>().Field("m_PlayerCamera", &Player::m_PlayerCamera, "PlayerCamera");
}

void GameManager::Reflect(engine::Fields<GameManager>& f) {
    // The strings are separate from the C++ names, so renaming a member here must leave its key as
    // it is. The current player, the current interface and the subscription flag are left out
    // because they are set while running.
    f.Field("m_GameScenes", &GameManager::m_GameScenes)
        .Field("m_CustomCursorTex", &GameManager::m_CustomCursorTex, "Texture")
        .Field("m_PreloadMaterialsInEditor", &GameManager::m_PreloadMaterialsInEditor)
        .Field("m_PreloadedMaterials", &GameManager::m_PreloadedMaterials)
        .Method("StartGame", &GameManager::StartGame)
        .Method("SetPlayerPosition", &GameManager::SetPlayerPosition)
        .Method("Quit", &GameManager::Quit);
}

void PlayerSpawnPoints::Reflect(engine::Fields<PlayerSpawnPoints>& f) {
    f.Field("m_MaxVerticalRaycast", &PlayerSpawnPoints::m_MaxVerticalRaycast)
        .Field("m_GroundLayerMask", &PlayerSpawnPoints::m_GroundLayerMask)
        .Field("m_Spawnpoints", &PlayerSpawnPoints::m_Spawnpoints);
}

void WorldManager::Reflect(engine::Fields<WorldManager>& f) {
    f.Field("m_NorthAngleDirection", &WorldManager::m_NorthAngleDirection);
}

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
