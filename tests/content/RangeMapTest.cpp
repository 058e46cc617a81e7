#include <gtest/gtest.h>

#include <string>

#include "app/ContentTypes.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"
#include "framework/GameManager.h"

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

}  // namespace
