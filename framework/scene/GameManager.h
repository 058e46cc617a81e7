#pragma once

#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Vec3.h"
#include "framework/scene/InterfaceLinks.h"
#include "framework/utilities/SceneField.h"
#include "framework/singletons/Singleton.h"

namespace engine {
class Texture;
class Material;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class Player;

// The persistent top-level manager: after every scene load it finds the scene's player and
// interface root; it starts maps by index, reloads the current one, places the player at a spawn
// point and quits.
class GameManager : public Singleton<GameManager> {
public:
    static void Reflect(engine::Fields<GameManager>& f);

    // The scene's player and interface root; none until the first scene load completes, and
    // still the previous scene's while a load is running.
    Player* CurrentPlayer() const;
    const engine::Ref<UserInterface::UIManager>& CurrentInterface() const { return m_CurrentInterface; }

    std::vector<SceneField> m_GameScenes;
    engine::Ref<engine::Texture> m_CustomCursorTex;
    bool m_PreloadMaterialsInEditor = false;
    std::vector<engine::Ref<engine::Material>> m_PreloadedMaterials;

    const std::vector<engine::Ref<engine::Material>>& PreloadedMaterials() const { return m_PreloadedMaterials; }
    void SetPreloadedMaterials(std::vector<engine::Ref<engine::Material>> materials) {
        m_PreloadedMaterials = std::move(materials);
    }

    // Loads map `index` of m_GameScenes, or reloads the active scene for -1.
    void StartGame(int index);
    void SetPlayerPosition();
    void Quit();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    void LoadAndReport(const std::string& sceneName);
    engine::Vec3 GetSpawnPoint() const;
    engine::Quat GetSpawnRotation() const;

    engine::Ref<Player> m_CurrentPlayer;
    engine::Ref<UserInterface::UIManager> m_CurrentInterface;
    bool m_Subscribed = false;
};

}  // namespace Varkon
