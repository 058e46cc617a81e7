/*
 * Drives the game manager through scene loads, using scenes built in code and fakes for the
 * interface and analytics. StartGame only begins a load; the following world step completes it,
 * and only then does the manager hold the new scene's player and interface, so tests step before
 * they look. Further cases cover placing the player at spawn points, the north direction, and
 * reading the same components from a scene file. Scene builders are registered by name and outlast
 * the case that added them, so names must not clash between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "framework/scene/GameManager.h"
#include "framework/actors/Player.h"
#include "framework/scene/PlayerSpawnPoints.h"
#include "framework/scene/WorldManager.h"
#include "tests/support/ScratchFolder.h"

using engine::GameObject;
using engine::SceneManager;
using engine::Vec3;
using engine::testing::World;
using Varkon::GameManager;

namespace {

// Stand-ins for the interface root and the analytics manager of the layers above.
struct FakeInterface : engine::Behaviour, Varkon::IPlayerInterfaceRoot {
    // Keeps every call in order, so a test can tell one attachment from none or two.
    std::vector<Varkon::Player*> attached;
    void AttachToPlayer(Varkon::Player* player) override { attached.push_back(player); }
};

struct FakeAnalytics : engine::Behaviour, Varkon::IAnalyticsReporter {
    // Owns copies of the names, since a string_view need not outlive the call that passes it.
    std::vector<std::string> events;
    void TrackEvent(std::string_view name) override { events.emplace_back(name); }
};

// A launch scene with the game manager and two maps, each with a player.
struct Game {
    // Declared first, so the world exists before the constructor body loads a scene and is
    // destroyed after the other members.
    World world;
    GameManager* manager = nullptr;

    Game() {
        // A lookup by either of these type names now finds the fake. Registration comes before the
        // first load, so the manager never runs without it.
        engine::TypeRegistry::Register<FakeInterface>("UIManager");
        engine::TypeRegistry::Register<FakeAnalytics>("FirebaseManager");
        for (const char* map : {"Map_Range", "Map_Yard"}) {
            SceneManager::RegisterBuilder(map, [](engine::Scene& scene) {
                scene.CreateGameObject("Player")->AddComponent<Varkon::Player>();
                scene.CreateGameObject("Interface")->AddComponent<FakeInterface>();
            });
        }
        // The builder captures this and writes to manager, so "Launch" may be loaded only while
        // this Game is alive. The scene list is filled after AddComponent returns, in the order
        // that StartGame's index refers to.
        SceneManager::RegisterBuilder("Launch", [this](engine::Scene& scene) {
            manager = scene.CreateGameObject("Game Manager")->AddComponent<GameManager>();
            manager->m_GameScenes = {Varkon::SceneField("Map_Range"), Varkon::SceneField("Map_Yard")};
        });
        SceneManager::LoadScene("Launch");
        world.Step();
    }
};

}  // namespace

TEST(GameManager, FindsThePlayerAndInterfaceAfterEachLoadAndAttachesThem) {
    Game game;
    EXPECT_EQ(game.manager->CurrentPlayer(), nullptr) << "the launch scene has no player";
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 60);

    game.manager->StartGame(0);
    auto* oldPlayer = game.manager->CurrentPlayer();
    EXPECT_EQ(oldPlayer, nullptr) << "nothing changes until the load completes";
    game.world.Step();
    Varkon::Player* player = game.manager->CurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Map_Range");
    auto* ui = engine::FindFirstObjectByType<FakeInterface>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(game.manager->CurrentInterface().ObjectPtr(), ui);
    // Comparing the whole list proves that the player was attached exactly once, not merely at
    // some point.
    EXPECT_EQ(ui->attached, (std::vector<Varkon::Player*>{player}));

    game.manager->StartGame(1);
    game.world.Step();
    EXPECT_NE(game.manager->CurrentPlayer(), player);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Map_Yard");
    EXPECT_TRUE(game.manager->IsAlive()) << "the manager survives the loads";
}

TEST(GameManager, InterfaceIsNotAttachedWhenTheSceneHasNoPlayer) {
    Game game;
    SceneManager::RegisterBuilder("Menu", [](engine::Scene& scene) {
        scene.CreateGameObject("Interface")->AddComponent<FakeInterface>();
    });
    // The two maps take indices 0 and 1, so the added scene is index 2.
    game.manager->m_GameScenes.push_back(Varkon::SceneField("Menu"));
    game.manager->StartGame(2);
    game.world.Step();
    EXPECT_EQ(game.manager->CurrentPlayer(), nullptr);
    // The interface is still found and kept without a player; only the attachment is skipped.
    EXPECT_TRUE(game.manager->CurrentInterface().IsAlive());
    EXPECT_TRUE(engine::FindFirstObjectByType<FakeInterface>()->attached.empty());
}

TEST(GameManager, ReloadReportsTheSceneThatWasActiveRightAfterTheLoadStarts) {
    Game game;
    auto* analytics = game.world.CreateObject("Analytics")->AddComponent<FakeAnalytics>();
    // Without this the load would destroy the reporter along with the launch scene, and the events
    // read below would go with it.
    SceneManager::DontDestroyOnLoad(analytics->GetGameObject());
    game.manager->StartGame(1);
    // The event name is "Map_" followed by the scene's name, so "Map_Yard" becomes "Map_Map_Yard".
    // The doubled prefix is expected.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Map_Map_Yard"})) << "reported before completion";
    game.world.Step();
    // -1 reloads the active scene instead of naming an entry in the list, so the same map is
    // reported a second time.
    game.manager->StartGame(-1);
    game.world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Map_Yard");
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Map_Map_Yard", "Map_Map_Yard"}));
}

TEST(GameManager, IndexOutsideTheListIsAnErrorAndChangesNothing) {
    Game game;
    engine::LogCapture log;
    // -2 lies just below the reload value -1, and 2 is the first index past the two maps. Each
    // call logs one error, hence the count of 3.
    for (int index : {-2, 2, 99}) game.manager->StartGame(index);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no map at index"), 3u);
    game.world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Launch");
}

TEST(GameManager, ACopyBroughtByALaterSceneRemovesItself) {
    Game game;
    GameManager* first = game.manager;
    SceneManager::RegisterBuilder("Map_WithCopy", [](engine::Scene& scene) {
        scene.CreateGameObject("Game Manager")->AddComponent<GameManager>();
        scene.CreateGameObject("Player")->AddComponent<Varkon::Player>();
    });
    first->m_GameScenes.push_back(Varkon::SceneField("Map_WithCopy"));
    first->StartGame(2);
    // The first step completes the load; the second leaves time for the copy's removal to take
    // effect before the managers are counted.
    game.world.Step(2);
    std::vector<GameManager*> all;
    engine::FindObjectsByType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_NE(first->CurrentPlayer(), nullptr) << "only the first manager listens, once";
}

TEST(GameManager, WithoutSpawnPointsThePlayerKeepsItsPlace) {
    Game game;
    game.manager->StartGame(0);
    game.world.Step();
    engine::Transform* t = game.manager->CurrentPlayer()->GetTransform();
    t->SetPosition({3, 4, 5});
    // A yaw of 33 would show a random turn: without spawn points neither the position nor the
    // rotation may change.
    t->SetRotation(engine::Quat::Euler(0, 33, 0));
    game.manager->SetPlayerPosition();
    EXPECT_EQ(t->GetPosition(), Vec3(3, 4, 5));
    EXPECT_NEAR(t->GetEulerAngles().y, 33.0f, 1e-3f);
}

TEST(GameManager, SpawnAtTheOriginIsNeverUsedAndYawIsAWholeDegree) {
    Game game;
    game.manager->StartGame(0);
    game.world.Step();
    // The container sits at the origin; it is a candidate, but the origin means "no spawn point".
    GameObject* spawns = game.world.CreateObject("Spawns");
    spawns->AddComponent<Varkon::PlayerSpawnPoints>();
    engine::Transform* t = game.manager->CurrentPlayer()->GetTransform();
    t->SetPosition({7, 0, 7});
    // Repeated because the yaw can differ from call to call. The position is refused every time,
    // yet the player is still turned.
    for (int i = 0; i < 50; ++i) {
        game.manager->SetPlayerPosition();
        EXPECT_EQ(t->GetPosition(), Vec3(7, 0, 7));
        const float yaw = t->GetEulerAngles().y;
        // The yaw passes through a quaternion and back, so it is whole only up to float error; the
        // lower bound of -0.001 allows for that too. The upper bound admits 359 but not 360.
        EXPECT_NEAR(yaw, std::round(yaw), 2e-3f);
        EXPECT_GE(yaw, -1e-3f);
        EXPECT_LT(yaw, 359.5f);
    }
}

TEST(WorldManager, NorthIsForwardTurnedByTheNorthAngle) {
    World world;
    auto* wm = world.CreateObject("World")->AddComponent<Varkon::WorldManager>();
    wm->m_NorthAngleDirection = 90.0f;
    // Forward is +Z, and a quarter turn about the vertical axis carries it to +X, which is right.
    EXPECT_TRUE(Vec3::ApproxEqual(wm->NorthDirection(), Vec3::Right()));
    EXPECT_EQ(Varkon::WorldManager::Instance(), wm);
}

TEST(PlayerSpawnPoints, NearGroundBelowASpawnPointLiftsItJustAboveTheGround) {
    struct Case {
        float groundDepth;  // how far below the spawn point the ground's top lies
        float expectedY;
    };
    // The spawn point is at height 10. With the ground's top 1.5 below, at 8.5, the result is 8.6;
    // with it 3 below, at 7, the point stays at 10.
    const Case cases[] = {
        {1.5f, 10.0f - 1.5f + 0.1f},  // within m_MaxVerticalRaycast: 0.1 above the ground
        {3.0f, 10.0f},                // out of reach: the spawn point itself
    };
    for (const Case& c : cases) {
        World world;
        GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(8);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({20, 1, 20});
        // The box is 1 high and centred on its object, so the centre sits half a unit under the
        // wanted top: for a depth of 1.5 that is 8, with the top at 8.5.
        ground->GetTransform()->SetPosition({0, 10.0f - c.groundDepth - 0.5f, 0});

        GameObject* spawnRoot = world.CreateObject("Spawns");
        spawnRoot->GetTransform()->SetPosition({2, 10, 2});
        auto* spawns = spawnRoot->AddComponent<Varkon::PlayerSpawnPoints>();
        // Must name the layer given to the ground above, or the ground would not count and the
        // first case would return 10.
        spawns->m_GroundLayerMask = engine::LayerMask::FromLayers({8});
        world.Step();
        const Vec3 p = spawns->GetRandomSpawnPoint();
        EXPECT_NEAR(p.y, c.expectedY, 1e-3f) << "ground " << c.groundDepth << " below";
        EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    }
}

TEST(PlayerSpawnPoints, CandidatesAreTheContainerAndItsActiveDescendants) {
    World world;
    GameObject* root = world.CreateObject("Spawns");
    GameObject* a = world.CreateObject("A", root);
    GameObject* hidden = world.CreateObject("Hidden", root);
    // Hidden before the component is added, because the candidates are gathered when it is
    // created; a later change would come too late for this list.
    hidden->SetActive(false);
    auto* spawns = root->AddComponent<Varkon::PlayerSpawnPoints>();
    ASSERT_EQ(spawns->m_Spawnpoints.size(), 2u);
    EXPECT_EQ(spawns->m_Spawnpoints[0].Get(), root->GetTransform());
    EXPECT_EQ(spawns->m_Spawnpoints[1].Get(), a->GetTransform());
}

TEST(GameManager, ALaunchSceneFileSetsTheMapsByNameAndTheSpawnRules) {
    testsupport::ScratchFolder root("game-manager");
    root.Write("scenes/LaunchFromFile.json", R"({"kind": "scene", "objects": [
        {"name": "Game Manager", "components": [{"type": "GameManager", "fields": {
            "m_GameScenes": ["Map_Range", "Map_Yard", 3]}}]},
        {"name": "Spawns", "components": [{"type": "PlayerSpawnPoints", "fields": {
            "m_MaxVerticalRaycast": 4.5, "m_GroundLayerMask": 1}}],
         "children": [{"name": "A", "position": [3, 0, 0]}]}]})");
    // Types must be registered before the load, since the file refers to components by type name.
    Varkon::RegisterFrameworkTypes();
    engine::LogCapture log;
    World world;
    engine::Content::Initialize(root.Path());
    // Its own name: builders registered by the other cases would win over the file.
    ASSERT_TRUE(SceneManager::LoadScene("LaunchFromFile"));
    auto* manager = engine::FindFirstObjectByType<GameManager>();
    auto* spawns = engine::FindFirstObjectByType<Varkon::PlayerSpawnPoints>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(spawns, nullptr);
    // Scenes are named by their names; the number is refused and left at its default, none.
    ASSERT_EQ(manager->m_GameScenes.size(), 3u);
    EXPECT_EQ(manager->m_GameScenes[0].SceneName(), "Map_Range");
    EXPECT_EQ(manager->m_GameScenes[1].SceneName(), "Map_Yard");
    EXPECT_EQ(manager->m_GameScenes[2].SceneName(), "");
    // One entry in all: the bad element is reported once, and the rest of the file loads without
    // complaint. The message gives the file and the JSON path down to the element, so the author
    // can find it.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("scenes/LaunchFromFile.json: $.objects[0].components[0].fields.m_GameScenes[2]"),
              std::string::npos)
        << log.Entries()[0].message;
    EXPECT_FLOAT_EQ(spawns->m_MaxVerticalRaycast, 4.5f);
    // The mask has one bit per layer, so 1 selects layer 0 alone.
    EXPECT_EQ(spawns->m_GroundLayerMask.value, 1u);
    // The candidates are gathered when it is created: the container and its child.
    ASSERT_EQ(spawns->m_Spawnpoints.size(), 2u);
    EXPECT_EQ(spawns->m_Spawnpoints[1].Get(), spawns->GetTransform()->GetChild(0));
    // The content root is shared by the whole process, so it is released before the scratch folder
    // goes out of scope.
    engine::Content::Shutdown();
}
