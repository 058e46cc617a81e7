#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ContentTypes.h"
#include "app/GameSession.h"
#include "engine/content/Content.h"
#include "engine/content/Material.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"
#include "framework/scene/GameManager.h"
#include "framework/actors/Player.h"
#include "framework/scene/PlayerSpawnPoints.h"
#include "player/PlayerMovement.h"
#include "world/DamageInfo.h"
#include "world/TriggerHitbox.h"

// The shipped content played the way the game plays it: the boot scene's game manager starts the
// first map, whose props settle under gravity and whose moving target runs.

namespace {

const std::string GameContent = std::string(RANGE_FIXTURES_DIR) + "/../../content";

engine::GameObject* Find(const char* name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->GetName() == name) return go;
    }
    return nullptr;
}

TEST(RangeMap, TheBootSceneStartsTheFirstMapWhosePropsSettleAndWhoseTargetMoves) {
    RegisterContentTypes();
    engine::LogCapture log;
    engine::testing::World world;
    engine::Content::Initialize(GameContent);
    const auto* settings = engine::Content::LoadAsset<engine::ProjectSettings>(engine::ProjectSettings::Path);
    ASSERT_NE(settings, nullptr);
    settings->ApplyTimeAndLayers();
    engine::Physics::ApplySettings(*settings);
    // The player's desktop controls read the named buttons and axes, as in the game.
    engine::Input::SetSettings(engine::Content::LoadAsset<engine::InputSettings>("settings/InputSettings.json"));
    ASSERT_TRUE(engine::Content::LoadSceneList());
    ASSERT_TRUE(engine::SceneManager::LoadScene(engine::SceneManager::GetSceneNameByBuildIndex(0)));

    Varkon::GameManager* manager = Varkon::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->StartGame(0);
    world.Step();
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Range");
    EXPECT_EQ(engine::LayerNames::Layer("Props"), Find("Crate 1")->GetLayer());

    engine::Transform* board = Find("Target Lane")->GetTransform()->Find("Board");
    ASSERT_NE(board, nullptr);
    const float boardStart = board->GetPosition().x;
    world.StepSeconds(2.0f);
    // Stacked crates rest on the ground and on each other; the board is on its way to its end.
    EXPECT_NEAR(Find("Crate 1")->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(Find("Crate 2")->GetTransform()->GetPosition().y, 1.5f, 0.08f);
    EXPECT_GT(board->GetPosition().x, boardStart + 3.0f);
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    }
    engine::Input::SetSettings(nullptr);
    engine::Content::Shutdown();
}

// The first map started as in the game and run for one step, so its colliders are in the world.
class RangeMapLayout : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContentTypes();
        engine::Content::Initialize(GameContent);
        const auto* settings = engine::Content::LoadAsset<engine::ProjectSettings>(engine::ProjectSettings::Path);
        ASSERT_NE(settings, nullptr);
        settings->ApplyTimeAndLayers();
        engine::Physics::ApplySettings(*settings);
        ASSERT_TRUE(engine::Content::LoadSceneList());
        ASSERT_TRUE(engine::SceneManager::LoadScene(engine::SceneManager::GetSceneNameByBuildIndex(0)));
        ASSERT_NE(Varkon::GameManager::Instance(), nullptr);
        Varkon::GameManager::Instance()->StartGame(0);
        world.Step();
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Range");
    }
    void TearDown() override { engine::Content::Shutdown(); }

    static engine::Transform* Part(const char* root, const char* child) {
        engine::GameObject* go = Find(root);
        return go ? go->GetTransform()->Find(child) : nullptr;
    }

    engine::LogCapture log;
    engine::testing::World world;
};

// The barrier is one model of two sub-meshes drawn with concrete and metal; from every spawn point
// a shot at its body meets the concrete sub-mesh and a shot at its cap or face plate the metal one.
TEST_F(RangeMapLayout, FromEverySpawnPointTheBarrierShowsItsConcreteAndItsMetalSubMesh) {
    engine::GameObject* barrier = Find("Barrier Wall");
    ASSERT_NE(barrier, nullptr);
    const engine::Mesh* mesh = barrier->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetSubMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMeshMaterialNames(), (std::vector<std::string>{"Concrete", "Metal"}));
    const auto& materials = barrier->GetComponent<engine::MeshRenderer>()->GetSharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    const engine::Material* concrete = engine::Content::LoadAsset<engine::Material>("materials/ConcreteWall.json");
    const engine::Material* metal = engine::Content::LoadAsset<engine::Material>("materials/Metal.json");
    EXPECT_EQ(materials[0].Get(), concrete);
    EXPECT_EQ(materials[1].Get(), metal);
    const auto* collider = barrier->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsConvex());

    const auto* spawns = engine::FindFirstObjectByType<Varkon::PlayerSpawnPoints>();
    ASSERT_NE(spawns, nullptr);
    struct Target {
        const char* what;
        engine::Vec3 local;  // on the model's surface, front towards +Z
        int subMesh;
    };
    const Target targets[] = {
        {"body beside the plate", {1.0f, 0.6f, 0.15f}, 0},
        {"face plate", {0.0f, 0.65f, 0.17f}, 1},
        {"cap", {0.8f, 1.22f, 0.0f}, 1},
    };
    // Shots from the standing player's eye, past the player's own capsule.
    const engine::LayerMask world = ~engine::LayerMask::FromLayers({Find("Player")->GetLayer()});
    for (const auto& spawn : spawns->m_Spawnpoints) {
        engine::RaycastHit ground;
        ASSERT_TRUE(engine::Physics::Raycast(spawn->GetPosition(), engine::Vec3::Down(), ground, 2.0f, world));
        const engine::Vec3 eye = ground.point + engine::Vec3::Up() * 1.7f;
        for (const Target& t : targets) {
            const engine::Vec3 aim = barrier->GetTransform()->TransformPoint(t.local) - eye;
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(eye, aim, hit, aim.Magnitude() + 0.5f, world)) << t.what;
            ASSERT_EQ(hit.collider.Get(), collider) << t.what << " from " << spawn->GetName();
            EXPECT_EQ(hit.subMeshIndex, t.subMesh) << t.what << " from " << spawn->GetName();
        }
    }
}

// Respawning puts the player on a spawn point dropped onto the ground below it.
TEST_F(RangeMapLayout, EverySpawnPointHasGroundWithinItsDrop) {
    const auto* spawns = engine::FindFirstObjectByType<Varkon::PlayerSpawnPoints>();
    ASSERT_NE(spawns, nullptr);
    ASSERT_FALSE(spawns->m_Spawnpoints.empty());
    for (const auto& spawn : spawns->m_Spawnpoints) {
        EXPECT_TRUE(engine::Physics::Raycast(spawn->GetPosition(), engine::Vec3::Down(), spawns->m_MaxVerticalRaycast,
                                             spawns->m_GroundLayerMask))
            << spawn->GetName();
    }
}

// Between the shed's floor and its roof there is room for a crouching player but not a standing one.
// The player is a copy of its prefab: its mover's capsule is the prefab's, so it stands its skin
// width above the ground and a ray from above meets the top of that capsule.
TEST_F(RangeMapLayout, ThePlayerStandsItsSkinWidthAboveTheGround) {
    world.Step(30);
    engine::GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    auto* mover = player->GetComponent<engine::CharacterController>();
    ASSERT_NE(mover, nullptr);
    const engine::Vec3 feet = player->GetTransform()->GetPosition() + mover->GetCenter() -
                              engine::Vec3::Up() * (mover->GetHeight() * 0.5f);
    EXPECT_NEAR(feet.y, mover->GetSkinWidth(), 0.01f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(feet + engine::Vec3::Up() * 5.0f, engine::Vec3::Down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, feet.y + mover->GetHeight(), 0.01f);
}

TEST_F(RangeMapLayout, TheShedRoofIsBelowStandingAndAboveCrouchingHeight) {
    engine::GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    const float standing = player->GetComponent<engine::CharacterController>()->GetHeight();
    const float crouched = player->GetComponent<Varkon::PlayerMovement>()->CrouchState().ControllerHeight;
    engine::GameObject* shed = Find("Shed");
    ASSERT_NE(shed, nullptr);
    const engine::Vec3 inside = shed->GetTransform()->TransformPoint({0.0f, 0.6f, 0.0f});
    engine::RaycastHit roof, floor;
    ASSERT_TRUE(engine::Physics::Raycast(inside, engine::Vec3::Up(), roof, 5.0f));
    ASSERT_TRUE(engine::Physics::Raycast(inside, engine::Vec3::Down(), floor, 5.0f));
    EXPECT_EQ(roof.collider->GetTransform(), Part("Shed", "Roof"));
    EXPECT_EQ(floor.collider->GetTransform(), Part("Shed", "Floor"));
    const float clearance = roof.point.y - floor.point.y;
    EXPECT_GT(clearance, crouched);
    EXPECT_LT(clearance, standing);
}

// The tower's platform is 5 m up, its ramp is walkable and reaches the platform's top, and its east
// edge has no rail, so the player can walk off it.
TEST_F(RangeMapLayout, TheTowerPlatformIsReachedByAWalkableRampAndHasAnOpenEdge) {
    engine::GameObject* tower = Find("Tower");
    ASSERT_NE(tower, nullptr);
    const engine::Transform* t = tower->GetTransform();
    engine::RaycastHit top;
    ASSERT_TRUE(engine::Physics::Raycast(t->TransformPoint({0, 10, 0}), engine::Vec3::Down(), top, 10.0f));
    EXPECT_EQ(top.collider->GetTransform(), Part("Tower", "Platform"));
    EXPECT_NEAR(top.point.y - t->GetPosition().y, 5.0f, 0.01f);

    const float slopeLimit = Find("Player")->GetComponent<Varkon::PlayerMovement>()->SlopeLimit();
    const float stepOffset = Find("Player")->GetComponent<engine::CharacterController>()->GetStepOffset();
    // Along the ramp from its foot to its upper end, just short of the platform.
    engine::RaycastHit ramp;
    for (const float z : {-9.0f, -6.0f, -2.2f}) {
        ASSERT_TRUE(engine::Physics::Raycast(t->TransformPoint({0, 10, z}), engine::Vec3::Down(), ramp, 10.0f)) << z;
        EXPECT_EQ(ramp.collider->GetTransform(), Part("Tower", "Ramp")) << z;
        EXPECT_LE(engine::Vec3::Angle(ramp.normal, engine::Vec3::Up()), slopeLimit) << z;
    }
    EXPECT_LT(std::fabs(ramp.point.y - top.point.y), stepOffset);

    // Nothing across the east edge from the player's knees to above their head.
    for (const float height : {0.3f, 0.5f, 1.0f, 1.9f}) {
        EXPECT_FALSE(engine::Physics::Raycast(top.point + engine::Vec3::Up() * height, engine::Vec3::Right(), 5.0f))
            << height;
    }
}

// A shot tips a target's board back along its direction, or sideways across it, and the board
// swings back upright; the collider that was hit reports it to the hinge through the map's wiring.
TEST_F(RangeMapLayout, AHitTargetRocksAlongTheShotAndSwingsBackUpright) {
    struct Case {
        const char* target;
        const char* board;
        const char* hinge;
        engine::Vec3 direction;
    };
    for (const Case& c : {Case{"Target 1", "Hinge/Board", "Hinge", engine::Vec3::Forward()},
                          Case{"Target 3", "Hinge/Board", "Hinge", engine::Vec3::Right()},
                          Case{"Target Lane", "Board", "Board/Hinge", engine::Vec3::Forward()}}) {
        engine::Transform* board = Part(c.target, c.board);
        ASSERT_NE(board, nullptr) << c.target;
        auto* hitbox = board->GetGameObject()->GetComponent<Varkon::TriggerHitbox>();
        ASSERT_NE(hitbox, nullptr) << c.target;
        engine::Transform* hinge = Part(c.target, c.hinge);
        ASSERT_NE(hinge, nullptr) << c.target;
        const engine::Vec3 top = hinge->TransformPoint({0.0f, 1.0f, 0.0f});
        Varkon::DamageInfo shot(-15.0f, Varkon::DamageType::Bullet, board->GetPosition(), c.direction, 15.0f, {},
                                engine::Ref<engine::Transform>(board));
        hitbox->TakeDamage(shot);
        world.StepSeconds(0.15f);
        const engine::Vec3 moved = hinge->TransformPoint({0.0f, 1.0f, 0.0f}) - top;
        // Only the swing counts, not the lane's run.
        EXPECT_GT(engine::Vec3::Dot(moved, c.direction), 0.05f) << c.target;
        world.StepSeconds(5.0f);
        EXPECT_LT(engine::Quat::Angle(hinge->GetLocalRotation(), engine::Quat::Identity()), 0.5f) << c.target;
    }
}

// The shed tour walks at the shed standing and is stopped by the roof's edge, then crouches, goes
// in, turns round and tries to stand, which the roof prevents.
TEST(RangeMapScript, StandingTheShedStopsThePlayerCrouchedItLetsThemIn) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.inputScript = "scripts/ShedTour.json";
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    const auto runUntil = [&](double seconds) {
        while (session.FramesRun() < static_cast<int>(seconds * 60.0)) session.Frame(1.0 / 60.0);
    };
    runUntil(4.4);
    engine::Transform* roofEdge = nullptr;
    if (engine::GameObject* shed = Find("Shed")) roofEdge = shed->GetTransform()->Find("Roof");
    ASSERT_NE(roofEdge, nullptr);
    // The roof's edge on the open side faces the spawn (+X).
    const float edgeX = roofEdge->TransformPoint({0.5f, 0.0f, 0.0f}).x;
    engine::GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->GetTransform()->GetPosition().x, edgeX);
    EXPECT_LT(player->GetTransform()->GetPosition().x, edgeX + 1.0f);
    EXPECT_FALSE(player->GetComponent<Varkon::Player>()->Crouch.Active());

    runUntil(10.5);
    EXPECT_LT(player->GetTransform()->GetPosition().x, edgeX - 2.0f);
    EXPECT_TRUE(player->GetComponent<Varkon::Player>()->Crouch.Active());
    session.Shutdown();
}

}  // namespace

namespace {

// The tower jump walks up the ramp, jumps off the platform's open edge and lands hurt but alive.
TEST(RangeMapScript, JumpingOffTheTowerHurtsThePlayer) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.inputScript = "scripts/TowerJump.json";
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    while (session.FramesRun() < 2) session.Frame(1.0 / 60.0);
    engine::GameObject* object = Find("Player");
    ASSERT_NE(object, nullptr);
    auto* player = object->GetComponent<Varkon::Player>();
    float highest = 0.0f;
    while (session.FramesRun() < 19 * 60) {
        session.Frame(1.0 / 60.0);
        highest = std::max(highest, object->GetTransform()->GetPosition().y);
    }
    EXPECT_GT(highest, 5.0f);
    EXPECT_LT(object->GetTransform()->GetPosition().y, 0.5f);
    EXPECT_LT(player->Health.Get(), 90.0f);
    EXPECT_GT(player->Health.Get(), 0.0f);
    session.Shutdown();
}

}  // namespace
