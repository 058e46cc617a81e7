#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

using namespace contenttest;
using engine::Content;
using engine::GameObject;

namespace {

class ContentLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Switch::journal = &journal;
        RegisterContentTestTypes();
        Content::Initialize(FixtureRoot());
    }
    void TearDown() override {
        Content::Shutdown();
        Switch::journal = nullptr;
    }

    std::vector<std::string> journal;
    engine::LogCapture log;
};

GameObject* Child(GameObject* go, const char* name) {
    engine::Transform* t = go->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

TEST_F(ContentLoad, PrefabKeepsConstructorDefaultsAndTakesWhatTheFileHolds) {
    GameObject* root = Content::LoadPrefab("prefabs/Crate.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    const Crate* c = root->GetComponent<Crate>();
    ASSERT_NE(c, nullptr);
    // From the file.
    EXPECT_FLOAT_EQ(c->m_Mass, 25.5f);
    EXPECT_EQ(c->m_Label, "supply crate");
    EXPECT_EQ(c->m_Mode, Mode::Broken);
    EXPECT_EQ(c->m_Flags, Flags::Everything);
    EXPECT_EQ(c->m_Layers.value, 5u);
    EXPECT_EQ(c->m_Tint.ToHex(), "FF8000");
    EXPECT_EQ(c->m_Offset, engine::Vec3(1, 2, 3));
    EXPECT_NEAR(c->m_Tilt.EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c->m_Falloff.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(c->m_Fade.Evaluate(0.0f).ToHex(), "FF0000");
    EXPECT_NEAR(c->m_Fade.Evaluate(1.0f).a, 0.5f, 1e-6f);
    // Records nested three deep, and a designer-ordered list inside them.
    ASSERT_EQ(c->m_Swings.size(), 1u);
    ASSERT_EQ(c->m_Swings[0].m_Sounds.size(), 1u);
    const DelayedSound& sound = c->m_Swings[0].m_Sounds[0];
    EXPECT_FLOAT_EQ(sound.m_Delay, 0.1f);
    EXPECT_FLOAT_EQ(sound.m_Sound.m_Volume, 0.5f);
    EXPECT_EQ(sound.m_Sound.m_Clips.List(), (std::vector<std::string>{"whoosh1.wav", "whoosh2.wav"}));
    EXPECT_EQ(c->m_Swings[0].m_Trail.Get(), Child(root, "Lamp"));
    // Constructor defaults, untouched.
    EXPECT_EQ(c->m_Health, 100);
    EXPECT_FALSE(c->m_Breakable);
    EXPECT_EQ(c->m_Size, engine::Vec2(1, 1));
    EXPECT_EQ(c->m_Weights, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FALSE(c->m_Outside);
    // Object settings.
    EXPECT_EQ(root->GetLayer(), 3);
    EXPECT_FALSE(root->GetComponent<Light>()->IsEnabled());
    EXPECT_EQ(Child(root, "Lid")->GetTransform()->GetLocalPosition(), engine::Vec3(0, 1, 0));
    // A template never wakes up.
    EXPECT_FALSE(c->IsCreated());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContentLoad, NestedTemplateTakesTheOverridesOfItsInstance) {
    GameObject* root = Content::LoadPrefab("prefabs/Crate.json");
    ASSERT_NE(root, nullptr);
    GameObject* handle = Child(root, "Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetComponent<Switch>()->m_Label, "grip");
    EXPECT_EQ(handle->GetTransform()->GetLocalPosition(), engine::Vec3(0.5f, 0, 0));
    EXPECT_FALSE(Child(handle, "Knob")->IsActiveSelf());
    // The nested template itself is not changed by the instance's overrides.
    GameObject* original = Content::LoadPrefab("prefabs/Handle.json");
    EXPECT_EQ(original->GetComponent<Switch>()->m_Label, "handle");
    EXPECT_TRUE(Child(original, "Knob")->IsActiveSelf());
}

TEST_F(ContentLoad, ReferencesResolveToObjectsComponentsAssetsAndTemplates) {
    GameObject* root = Content::LoadPrefab("prefabs/Crate.json");
    ASSERT_NE(root, nullptr);
    const Crate* c = root->GetComponent<Crate>();
    GameObject* lid = Child(root, "Lid");
    GameObject* lamp = Child(root, "Lamp");
    GameObject* handle = Child(root, "Handle");
    EXPECT_EQ(c->m_Lid.Get(), lid);
    EXPECT_EQ(c->m_LidTransform.Get(), lid->GetTransform());
    EXPECT_EQ(c->m_Switch.Get(), lid->GetComponent<Switch>());
    // By base type, and a mixed list of component kinds.
    EXPECT_EQ(c->m_AnyBehaviour.Get(), lamp->GetComponent<Light>());
    ASSERT_EQ(c->m_Behaviours.size(), 3u);
    EXPECT_EQ(c->m_Behaviours[0].Get(), lid->GetComponent<Switch>());
    EXPECT_EQ(c->m_Behaviours[1].Get(), lamp->GetComponent<Light>());
    EXPECT_EQ(c->m_Behaviours[2].Get(), handle->GetComponent<Switch>());
    // A data asset of a concrete type behind its base type; its loaded hook ran once.
    auto* gun = dynamic_cast<GunInfo*>(c->m_Info.Get());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetName(), "Gun");
    EXPECT_EQ(gun->m_DisplayName, "Pistol");
    EXPECT_EQ(gun->m_FireModes, Flags::Everything);
    EXPECT_EQ(gun->m_MagazineSize, 1);
    EXPECT_EQ(gun->m_RepairRuns, 1);
    EXPECT_EQ(gun, Content::LoadAsset("items/Gun.json"));
    // A template's component, shared by the crate and the asset.
    GameObject* arrow = Content::LoadPrefab("prefabs/Arrow.json");
    EXPECT_EQ(c->m_Projectile.Get(), arrow->GetComponent<Projectile>());
    EXPECT_EQ(gun->m_Projectile.Get(), arrow->GetComponent<Projectile>());
    EXPECT_FLOAT_EQ(arrow->GetComponent<Projectile>()->m_Speed, 80.0f);
    // A field whose target type is only forward-declared, checked by its registered name.
    EXPECT_EQ(gun->m_Pickup.Get(), arrow->GetComponent<Pickup>());
}

TEST_F(ContentLoad, SceneFilesLoadThroughTheSceneManagerAndTheSceneList) {
    engine::testing::World world;
    Content::Initialize(FixtureRoot());  // the world's own store
    ASSERT_TRUE(Content::LoadSceneList());
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Range"), 0);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Range"));
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    EXPECT_EQ(scene->GetName(), "Range");
    ASSERT_EQ(scene->GetRootGameObjects().size(), 3u);
    GameObject* crateA = scene->GetRootGameObjects()[0];
    GameObject* sun = scene->GetRootGameObjects()[1];
    GameObject* watcher = scene->GetRootGameObjects()[2];
    EXPECT_EQ(crateA->GetName(), "Crate A");
    EXPECT_EQ(crateA->GetTransform()->GetPosition(), engine::Vec3(4, 0, 0));
    const Crate* c = crateA->GetComponent<Crate>();
    // Overrides of the instance on top of the template's values.
    EXPECT_EQ(c->m_Health, 40);
    EXPECT_FLOAT_EQ(c->m_Mass, 25.5f);
    EXPECT_EQ(c->m_Outside.Get(), sun);
    EXPECT_EQ(Child(crateA, "Lid")->GetComponent<Switch>()->m_Label, "scene lid");
    // Inside the instance the references point at the scene's copy, not the template.
    EXPECT_EQ(c->m_Lid.Get(), Child(crateA, "Lid"));
    EXPECT_EQ(watcher->GetComponent<Crate>()->m_Lid.Get(), Child(crateA, "Lid"));
    EXPECT_EQ(watcher->GetComponent<Crate>()->m_Switch.Get(), sun->GetComponent<Switch>());
    // The scene's components woke up in hierarchy order; the template's did not.
    EXPECT_EQ(journal, (std::vector<std::string>{"Lid:scene lid.Create", "Handle:grip.Create", "Sun:sun.Create",
                                                 "Lid:scene lid.Enable", "Handle:grip.Enable", "Sun:sun.Enable"}));
    EXPECT_FALSE(Content::LoadPrefab("prefabs/Crate.json")->GetComponent<Crate>()->IsCreated());
}

TEST_F(ContentLoad, ResourcesListAFolderInSortedPathOrder) {
    auto names = [](const auto& assets) {
        std::vector<std::string> out;
        for (auto* a : assets) out.push_back(a->GetName());
        return out;
    };
    // a.json, b.json, sub/c.json; the prefab in the folder is not an asset.
    EXPECT_EQ(names(engine::Resources::LoadAll<WeaponInfo>("resources")),
              (std::vector<std::string>{"first", "second", "third"}));
    // Folder names match regardless of case; the type filters.
    EXPECT_EQ(names(engine::Resources::LoadAll<GunInfo>("Resources/")), (std::vector<std::string>{"first", "third"}));
    // Over the whole root, items/ sorts before resources/: the first GunInfo of the root is
    // items/Gun.json.
    EXPECT_EQ(names(engine::Resources::LoadAll<GunInfo>("")), (std::vector<std::string>{"Gun", "first", "third"}));
    EXPECT_EQ(names(engine::Resources::LoadAll<BowInfo>("")), (std::vector<std::string>{"Hunting Bow", "second"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Nothing once the store is shut down.
    Content::Shutdown();
    EXPECT_TRUE(engine::Resources::LoadAll<WeaponInfo>("").empty());
}

// A path naming a file reads that file alone: a broken or unknown file beside it stays unread
// (no line about it) until a listing of its folder, which reads every file there.
TEST_F(ContentLoad, ResourcesByFilePathReadOnlyThatFile) {
    testsupport::ScratchFolder folder;
    folder.Write("resources/a.json", R"({"kind": "asset", "type": "GunInfo", "name": "known"})");
    folder.Write("resources/broken.json", R"({"kind": "asset", "type": "GunInfo", "fields": )");
    Content::Initialize(folder.Path());
    GunInfo* gun = engine::Resources::Load<GunInfo>("resources/a.json");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetName(), "known");
    EXPECT_EQ(engine::Resources::Load<GunInfo>("resources/a.json"), gun) << "read once";
    EXPECT_EQ(engine::Resources::LoadAll<WeaponInfo>("resources/a.json"), (std::vector<WeaponInfo*>{gun}));
    EXPECT_EQ(engine::Resources::Load<BowInfo>("resources/a.json"), nullptr) << "the type filters";
    EXPECT_EQ(engine::Resources::Load<GunInfo>("resources/missing.json"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);

    EXPECT_EQ(engine::Resources::LoadAll<GunInfo>("resources").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "resources/broken.json"), 1u);
}

// A program built without some library (a tool, a test) lists the assets of the types it knows
// and does not report the others; asked for such a file by its path, it still names the type.
TEST_F(ContentLoad, ResourceListingsPassOverAssetsOfTypesThisProgramDoesNotKnow) {
    testsupport::ScratchFolder folder;
    folder.Write("resources/a.json", R"({"kind": "asset", "type": "GunInfo", "name": "known"})");
    folder.Write("resources/b.json", R"({"kind": "asset", "type": "BuiltElsewhere", "fields": {"m_X": 1}})");
    Content::Initialize(folder.Path());
    std::vector<std::string> names;
    for (auto* asset : engine::Resources::LoadAll<WeaponInfo>("resources")) names.push_back(asset->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"known"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    EXPECT_EQ(Content::LoadAsset("resources/b.json"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "BuiltElsewhere"), 1u);
}
