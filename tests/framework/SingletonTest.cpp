/*
 * Pins down how three kinds of shared instance are found: an active component in the scene, a root
 * component that survives scene loads, and an asset delivered by a resource source. Instance() is
 * static, so what it has found belongs to the type and not to a test object. The cases therefore
 * query before and after each change, to show when a remembered instance is kept and when the
 * search runs again.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/World.h"
#include "framework/singletons/AssetSingleton.h"
#include "framework/singletons/Singleton.h"
#include "framework/singletons/SingletonPersistent.h"

using engine::GameObject;
using engine::SceneManager;
using engine::testing::World;

namespace {

struct WorldManager : Varkon::Singleton<WorldManager> {};

struct DataManager : SingletonPersistent<DataManager> {
    // Counter owned by the test; it is set before the first step because OnStart writes through
    // it.
    int* started = nullptr;
    void OnStart() override { ++*started; }
};

struct ItemDatabase : Varkon::AssetSingleton<ItemDatabase> {
    using AssetSingleton::AssetSingleton;
    // Instance() asks the sources for exactly this text.
    static constexpr std::string_view AssetPath = "items/Database.json";
};

}  // namespace

TEST(Singleton, FindsTheFirstActiveInstanceAndRefindsItAfterDestruction) {
    World world;
    // An empty answer is not remembered: the same call finds First further down.
    EXPECT_EQ(WorldManager::Instance(), nullptr);
    GameObject* inactive = world.CreateObject("Inactive");
    inactive->SetActive(false);
    inactive->AddComponent<WorldManager>();
    EXPECT_EQ(WorldManager::Instance(), nullptr) << "inactive objects are not found";

    auto* first = world.CreateObject("First")->AddComponent<WorldManager>();
    auto* second = world.CreateObject("Second")->AddComponent<WorldManager>();
    EXPECT_EQ(WorldManager::Instance(), first);
    // The remembered instance is dead at once, so the next call has to search again and arrives at
    // Second.
    engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(WorldManager::Instance(), second);
}

TEST(SingletonPersistent, FirstInstanceSurvivesLoadsAndLaterCopiesDestroyThemselves) {
    int started = 0;
    World world;
    // The builder runs on each load of "Map", so the second load creates another DataManager while
    // the kept one is still alive.
    SceneManager::RegisterBuilder("Map", [&started](engine::Scene& scene) {
        scene.CreateGameObject("Data Manager")->AddComponent<DataManager>()->started = &started;
    });
    SceneManager::LoadScene("Map");
    world.Step();
    DataManager* first = DataManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(DataManager::IsInstanceExisted());
    EXPECT_EQ(started, 1);

    SceneManager::LoadScene("Map");
    // Gives the duplicate's own destruction time to take effect before the instances are counted.
    world.Step(2);
    EXPECT_EQ(DataManager::Instance(), first) << "the first one stays";
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(started, 1) << "the duplicate never starts";
    std::vector<DataManager*> all;
    engine::FindObjectsByType(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST(SingletonPersistent, OnlyRootObjectsAreKeptAcrossLoads) {
    int started = 0;
    World world;
    GameObject* parent = world.CreateObject("Managers");
    // A child still becomes the instance, but since it is not a root it goes down with its
    // parent's scene.
    auto* nested = world.CreateObject("Data", parent)->AddComponent<DataManager>();
    nested->started = &started;
    EXPECT_EQ(DataManager::Instance(), nested);
    SceneManager::LoadScene("Test");
    world.Step();
    EXPECT_FALSE(DataManager::IsInstanceExisted()) << "a nested manager goes with its scene";
}

TEST(AssetSingleton, LoadsTheAssetAtItsDeclaredPathAndRetriesWhileThereIsNone) {
    World world;
    EXPECT_EQ(ItemDatabase::Instance(), nullptr);

    // An asset of another type, delivered ahead of the databases: Instance() must pass over it and
    // take the first one that fits.
    struct Other : engine::Asset {
        using Asset::Asset;
    };
    Other unrelated("Other");
    ItemDatabase a("Database A"), b("Database B"), elsewhere("Elsewhere");
    std::vector<std::string> asked;
    // Logs each request and answers a foreign path with a different database, so a wrong lookup
    // would show both in asked and in the result.
    const int id = engine::Resources::AddSource([&](std::string_view path, std::vector<engine::Asset*>& out) {
        asked.emplace_back(path);
        if (path == ItemDatabase::AssetPath) {
            out.push_back(&unrelated);
            out.push_back(&a);
            out.push_back(&b);
        } else {
            out.push_back(&elsewhere);
        }
    });
    EXPECT_EQ(ItemDatabase::Instance(), &a);
    EXPECT_EQ(asked, std::vector<std::string>{std::string(ItemDatabase::AssetPath)}) << "only its own path is read";
    EXPECT_GT(a.GetInstanceID(), 0) << "assets have positive ids";
    // Besides testing that the instance is kept, this has to happen before the locals captured by
    // reference go out of scope.
    engine::Resources::RemoveSource(id);
    EXPECT_EQ(ItemDatabase::Instance(), &a) << "a loaded instance is kept";
}
