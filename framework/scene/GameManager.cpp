/*
 * Keeps one manager alive across scene loads and links it afresh to each scene's player and
 * interface root. OnCreate settles which instance stays, OnEnable subscribes to the scene-loaded
 * event, and OnSceneLoaded refreshes the two references. StartGame only requests a load, so those
 * references still point at the old scene until the event arrives. SetPlayerPosition joins a
 * position and a heading that are picked separately, each with its own fallback.
 */
#include "framework/scene/GameManager.h"

#include "engine/content/Material.h"
#include "engine/content/Reflection.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/actors/Player.h"
#include "framework/scene/PlayerSpawnPoints.h"

namespace Varkon {

void GameManager::Reflect(engine::Fields<GameManager>& f) {
    f.Field("m_GameScenes", &GameManager::m_GameScenes)
        .Field("m_CustomCursorTex", &GameManager::m_CustomCursorTex, "Texture")
        .Field("m_PreloadMaterialsInEditor", &GameManager::m_PreloadMaterialsInEditor)
        .Field("m_PreloadedMaterials", &GameManager::m_PreloadedMaterials)
        .Method("StartGame", &GameManager::StartGame)
        .Method("SetPlayerPosition", &GameManager::SetPlayerPosition)
        .Method("Quit", &GameManager::Quit);
}

Player* GameManager::CurrentPlayer() const { return m_CurrentPlayer.Get(); }

namespace {

// The managers of higher layers, found by their registered type names.
engine::Component* FindRegistered(const char* typeName) {
    // The lookup goes by name, so this layer needs no header from the layers above. Callers cast
    // the result to an interface, and a null component simply casts to null.
    return engine::FindFirstObjectOfType(engine::TypeRegistry::Find(typeName));
}

}  // namespace

void GameManager::OnCreate() {
    GameManager* instance = Instance();
    // Instance() may find this very object, which then carries on as the survivor. A second
    // manager destroys its own object and returns before it touches the cursor or frame rate.
    if (instance && instance != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // Material preloading only serves the authoring editor, which this engine does not have.
    if (m_CustomCursorTex.IsAlive()) engine::Application::SetCursor(m_CustomCursorTex.Handle(), {0.0f, 0.0f});
    engine::Application::SetTargetFrameRate(60);
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void GameManager::OnEnable() {
    // The flag pairs one Add with one Remove, so being enabled again does not register the handler
    // twice. Disabling does not unsubscribe; only OnDestroy does.
    if (m_Subscribed) return;
    engine::SceneManager::SceneLoaded().Add(this, &GameManager::OnSceneLoaded);
    m_Subscribed = true;
}

void GameManager::OnDestroy() {
    if (!m_Subscribed) return;
    engine::SceneManager::SceneLoaded().Remove(this, &GameManager::OnSceneLoaded);
    m_Subscribed = false;
}

void GameManager::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
    // Assigned even when nothing is found, so a scene without a player clears the old reference.
    m_CurrentPlayer = engine::FindFirstObjectByType<Player>();
    engine::Component* root = FindRegistered("UIManager");
    m_CurrentInterface = engine::Ref<UserInterface::UIManager>::FromObject(root);
    // Attaching an interface to no player would leave it reading a missing actor.
    auto* attachable = dynamic_cast<IPlayerInterfaceRoot*>(root);
    if (attachable && m_CurrentPlayer.IsAlive()) attachable->AttachToPlayer(m_CurrentPlayer.Get());
}

void GameManager::StartGame(int index) {
    if (index == -1) {
        if (engine::Scene* active = engine::SceneManager::GetActiveScene()) LoadAndReport(active->GetName());
        return;
    }
    // With three maps, 0 to 2 load; 3 or -2 is logged and the current scene stays.
    if (index < 0 || index >= static_cast<int>(m_GameScenes.size())) {
        engine::Log::Error(this, "GameManager: there is no map at index {0} (the list has {1}).", index,
                           m_GameScenes.size());
        return;
    }
    LoadAndReport(m_GameScenes[static_cast<size_t>(index)]);
}

void GameManager::LoadAndReport(const std::string& sceneName) {
    // Copied: the report must name the scene asked for, whatever the load does to the active one.
    const std::string name = sceneName;
    // The load is asynchronous, so the event records the request, not its completion. A scene
    // named "Harbor" is reported as "Map_Harbor".
    engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single);
    if (auto* analytics = dynamic_cast<IAnalyticsReporter*>(FindRegistered("FirebaseManager"))) {
        analytics->TrackEvent("Map_" + name);
    }
}

void GameManager::SetPlayerPosition() {
    Player* player = CurrentPlayer();
    if (!player) return;
    player->GetTransform()->SetPosition(GetSpawnPoint());
    player->GetTransform()->SetRotation(GetSpawnRotation());
}

engine::Vec3 GameManager::GetSpawnPoint() const {
    const PlayerSpawnPoints* spawns = engine::FindFirstObjectByType<PlayerSpawnPoints>();
    engine::Vec3 result = m_CurrentPlayer.IsAlive() ? m_CurrentPlayer->GetTransform()->GetPosition() : engine::Vec3::Zero();
    if (spawns) {
        const engine::Vec3 p = spawns->GetRandomSpawnPoint();
        // A zero vector is how the spawn component answers for an empty list or a destroyed entry.
        // It is read as no answer, which leaves the player where it stands, or the origin without
        // a player.
        if (!p.IsZero()) result = p;
    }
    return result;
}

engine::Quat GameManager::GetSpawnRotation() const {
    if (engine::FindFirstObjectByType<PlayerSpawnPoints>()) {
        // The heading is random in whole degrees and does not depend on which spawn point was
        // picked.
        const int yaw = engine::Random::Range(0, 360);
        return engine::Quat::Euler(0.0f, static_cast<float>(yaw), 0.0f);
    }
    return m_CurrentPlayer.IsAlive() ? m_CurrentPlayer->GetTransform()->GetRotation() : engine::Quat::Identity();
}

void GameManager::Quit() { engine::Application::Quit(); }

}  // namespace Varkon
