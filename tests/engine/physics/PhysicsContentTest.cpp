/*
 * Loads JSON written to a scratch folder through the content system and checks what reaches the
 * running engine. One test loads a scene, looks its objects up by name, then steps the world and
 * casts a ray at a clone. The other loads a settings asset, applies it and reads back the engine's
 * static state. Both write their file before initializing content on that folder, and start
 * capturing the log before loading, so that refused values can be counted as errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

// A small range written as a scene file: a floor, a ball that falls onto it, a mover with a bad
// height, and a body with a bad mass.
constexpr const char* kYard = R"({"kind": "scene", "objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"m_Size": [20, 1, 20]}}]},
    {"name": "Ball", "position": [0, 3, 0], "components": [
        {"type": "SphereCollider", "fields": {"m_Radius": 0.25}},
        {"type": "Rigidbody", "fields": {"m_Mass": 2.5, "m_MaxAngularVelocity": 50}}]},
    {"name": "Zone", "position": [5, 1, 0],
     "components": [{"type": "BoxCollider", "fields": {"m_IsTrigger": true, "m_Size": [2, 2, 2]}}]},
    {"name": "Player", "position": [-5, 0, 0],
     "components": [{"type": "CharacterController", "fields": {"m_Height": -3, "m_SkinWidth": 0.05}}]},
    {"name": "Feather", "position": [3, 3, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"m_Mass": -1}}]}]})";

// Searches only the root objects of the active scene, so a scene must be loaded first and children
// are not found. The first match wins when names repeat, and null means no match.
GameObject* Root(const char* name) {
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->GetName() == name) return go;
    }
    return nullptr;
}

TEST(PhysicsContent, CollidersBodiesAndTheMoverComeFromSceneFiles) {
    testsupport::ScratchFolder root("physics-content");
    root.Write("scenes/Yard.json", kYard);

    // Capturing starts before the load because the refused height and mass are reported while the
    // scene is read.
    LogCapture log;
    testing::World world;
    Content::Initialize(root.Path());
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    GameObject* ball = Root("Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->GetMass(), 2.5f);
    EXPECT_FLOAT_EQ(body->GetMaxAngularVelocity(), 50.0f);
    EXPECT_EQ(Root("Floor")->GetComponent<BoxCollider>()->GetSize(), Vec3(20, 1, 20));
    EXPECT_TRUE(Root("Zone")->GetComponent<BoxCollider>()->IsTrigger());

    // Values out of their declared ranges keep the defaults, each with an error naming the range.
    auto* mover = Root("Player")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(mover->GetHeight(), 2.0f);
    // This value sits beside the refused height in the same component: one bad field must not
    // discard its neighbours.
    EXPECT_FLOAT_EQ(mover->GetSkinWidth(), 0.05f);
    EXPECT_FLOAT_EQ(Root("Feather")->GetComponent<Rigidbody>()->GetMass(), 1.0f);
    // A total of two, with one match for each text below, leaves no room for an unexpected third
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "fields.m_Height: expected a number of at least 0, found number -3"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "fields.m_Mass: expected a number of at least 0, found number -1"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // The ball falls and comes to rest on the floor; a clone of the live floor is as solid.
    world.StepSeconds(3.0f);
    // The floor's top is at -0.5 + 1 / 2 = 0, so a ball of radius 0.25 rests with its centre at
    // 0.25.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.25f, 0.03f);
    // The original floor spans z from -10 to 10 and the clone from 30 to 50, so a ray at z = 40
    // can only meet the clone. Its top is at 0 + 1 / 2 = 0.5. No step runs before the ray, so the
    // clone's collider must answer queries at once.
    GameObject* copy = Instantiate(Root("Floor"), Vec3(0, 0, 40), Quat::Identity());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->GetSize(), Vec3(20, 1, 20));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 40}, Vec3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider.Get(), copy->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

    Content::Shutdown();
}

TEST(PhysicsContent, ProjectSettingsSetTheClocksLayerNamesAndPhysicsWorld) {
    testsupport::ScratchFolder root("project-settings");
    root.Write(ProjectSettings::Path, R"({"kind": "asset", "type": "ProjectSettings", "fields": {
        "m_FixedTimestep": 0.01, "m_MaximumDeltaTime": -1,
        "m_LayerNames": [{"m_Layer": 8, "m_Name": "Player"}, {"m_Layer": 40, "m_Name": "Nowhere"}],
        "m_Gravity": [0, -20, 0], "m_QueriesHitTriggers": false,
        "m_IgnoredLayerCollisions": [{"m_A": 8, "m_B": 9}]}})");

    LogCapture log;
    testing::World world;
    Content::Initialize(root.Path());
    const auto* settings = Content::LoadAsset<ProjectSettings>(ProjectSettings::Path);
    ASSERT_NE(settings, nullptr);
    // Loading only yields the asset; these two calls carry its values into the static state that
    // the checks below read.
    settings->ApplyTimeAndLayers();
    Physics::ApplySettings(*settings);

    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f) << "a negative frame cap keeps the default";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "not in the file: the default";
    EXPECT_EQ(LayerNames::Layer("Player"), 8);
    EXPECT_EQ(LayerNames::Name(0), "Default") << "built-in names stay unless the file renames them";
    // An unknown name adds no bit, so only layer 8 remains: 1 << 8 = 256. The warning count at the
    // end also covers this lookup, which must stay quiet.
    EXPECT_EQ(LayerNames::Mask({"Player", "Missing"}).value, 1u << 8);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));
    EXPECT_FALSE(Physics::queriesHitTriggers());
    // The file lists the pair as 8 and 9; asking for 9 and 8 checks that the order does not
    // matter. Layer 8 against itself must still collide.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "m_MaximumDeltaTime"), 1u) << "the frame cap, out of its range";
    // Index 1 is the second entry of the list. The first one, layer 8, was still applied, so a bad
    // entry does not cost the list its good ones.
    EXPECT_EQ(log.Count(LogLevel::Error, "$.fields.m_LayerNames[1].m_Layer: expected an int from 0 to 31"), 1u)
        << "the layer beyond 31, refused on load and not named";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    Content::Shutdown();
}

}  // namespace
}  // namespace engine
