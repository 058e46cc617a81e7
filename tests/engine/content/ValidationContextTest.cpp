/*
 * Runs content validation alone, then again in a nested context while a loaded game scene is live,
 * and compares the two. The engine calls are static and act on the current context, so
 * constructing a Context redirects them and leaving its block hands them back. The crate count and
 * template pointer taken before the nested block are compared again after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ContentTestTypes.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/World.h"

using namespace contenttest;
using engine::Content;
using engine::GameObject;

namespace {

size_t CratesFound() {
    std::vector<Crate*> crates;
    engine::FindObjectsByType(crates, /*includeInactive=*/true);
    return crates.size();
}

// Validation reads every file in a context of its own: it neither sees nor disturbs a game world
// that runs meanwhile, and finds what it finds alone.
TEST(ValidationContext, ValidatingWhileAGameWorldRunsLeavesEachToItsOwn) {
    RegisterContentTestTypes();
    engine::LogCapture log;
    size_t alone = 0;
    {
        engine::Context validation;
        Content::Initialize(FixtureRoot());
        alone = Content::ValidateAll();
    }

    engine::testing::World game;
    Content::Initialize(FixtureRoot());
    ASSERT_TRUE(Content::LoadSceneList());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Range"));
    game.Step();
    const size_t crates = CratesFound();
    // With no crates in the game, the zero counts inside the validation context would prove
    // nothing.
    ASSERT_GT(crates, 0u);
    const GameObject* gameTemplate = Content::LoadPrefab("prefabs/Crate.json");
    {
        engine::Context validation;
        EXPECT_FALSE(Content::IsInitialized()) << "a store of its own";
        EXPECT_TRUE(engine::SceneManager::GetBuildList().empty());
        EXPECT_EQ(CratesFound(), 0u);
        Content::Initialize(FixtureRoot());
        EXPECT_EQ(Content::ValidateAll(), alone);
        EXPECT_EQ(CratesFound(), 0u) << "validation builds scenes inert, out of every query";
        // The game's template is still alive here, so a different address shows that this context
        // loaded the prefab for itself.
        EXPECT_NE(Content::LoadPrefab("prefabs/Crate.json"), gameTemplate);
    }
    EXPECT_EQ(CratesFound(), crates);
    EXPECT_EQ(Content::LoadPrefab("prefabs/Crate.json"), gameTemplate);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Range");
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Range"), 0);
    game.Step();
    EXPECT_EQ(CratesFound(), crates);
}

}  // namespace
