/*
 * Exercises scene changes: builders are registered by name, a load runs the matching builder to
 * fill the new scene, and listeners are then told its name. A plain load completes within the
 * call, while an async load waits for the next world step. The build list maps indices to names.
 * Order is observed through HookRecorder's journal and through the names a LoadWatcher collects.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/World.h"
#include "tests/support/HookRecorder.h"

using engine::GameObject;
using engine::SceneManager;
using engine::testing::World;
using testsupport::HookRecorder;
using testsupport::Journal;

namespace {

// Subscribes to the scene-loaded notification in its enabled hook, as a persistent manager does.
struct LoadWatcher : engine::Behaviour {
    std::vector<std::string>* seen;
    explicit LoadWatcher(std::vector<std::string>* s) : seen(s) {}
    // The delegate carries this as its owner. Nothing here unsubscribes, so the notification
    // itself has to skip owners that are gone.
    void OnEnable() override { SceneManager::SceneLoaded().Add(engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(this, &LoadWatcher::OnLoaded)); }
    void OnLoaded(engine::Scene* scene, engine::LoadSceneMode) { seen->push_back(scene->GetName()); }
};

}  // namespace

TEST(SceneManager, AsyncLoadReplacesTheSceneAtTheNextFrameAndOldSceneRunsMeanwhile) {
    Journal journal;
    World world;
    SceneManager::SetBuildList({"First", "Second"});
    SceneManager::RegisterBuilder("First", [&](engine::Scene& s) {
        s.CreateGameObject("Old")->AddComponent<HookRecorder>(&journal, "Old");
    });
    SceneManager::RegisterBuilder("Second", [&](engine::Scene& s) {
        s.CreateGameObject("New")->AddComponent<HookRecorder>(&journal, "New");
    });
    SceneManager::LoadScene("First");
    world.Step();
    // Index 1 is "Second" in the build list. The call returns a handle and leaves the current
    // scene active until the next step.
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "First");
    // Drops what the first scene logged while starting, so that the swap begins at line one.
    journal.lines.clear();
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene()->GetBuildIndex(), 1);
    // Compares just the first five lines, as the new scene may log more in the same step. The old
    // scene has to be torn down completely before the new one is built.
    EXPECT_EQ((std::vector<std::string>(journal.lines.begin(), journal.lines.begin() + 5)),
              (std::vector<std::string>{"Old.Disable", "Old.Destroy", "New.Create", "New.Enable", "New.Start"}));
}

TEST(SceneManager, LoadedNotificationAlsoFiresForTheFirstSceneToAListenerInIt) {
    std::vector<std::string> seen;
    World world;
    SceneManager::RegisterBuilder("Boot", [&](engine::Scene& s) {
        GameObject* manager = s.CreateGameObject("GameManager");
        manager->AddComponent<LoadWatcher>(&seen);
    });
    // No step follows: the builder enables the watcher and the notification fires before this call
    // returns.
    SceneManager::LoadScene("Boot");
    EXPECT_EQ(seen, (std::vector<std::string>{"Boot"}));
}

TEST(SceneManager, ListenersOfDestroyedObjectsAreSkipped) {
    std::vector<std::string> seen;
    World world;
    SceneManager::RegisterBuilder("Map", [&](engine::Scene& s) { s.CreateGameObject("Empty"); });
    GameObject* go = world.CreateObject("Watcher");
    go->AddComponent<LoadWatcher>(&seen);
    // Destroyed after subscribing but before the load, so its entry is still in the listener list.
    engine::Object::DestroyImmediate(go);
    SceneManager::LoadScene("Map");
    EXPECT_TRUE(seen.empty());
}

TEST(SceneManager, UnknownScenesAreRefusedWithAnError) {
    World world;
    engine::LogCapture log;
    SceneManager::SetBuildList({"Only"});
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(5), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    // One error for each of the three refused loads.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(0), "Only");
    // An index past the end of the list gives an empty name.
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "");
}
