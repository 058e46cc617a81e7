/*
 * Checks that mesh colliders named in a scene file get their meshes from content and can be hit by
 * rays. The test builds a scratch content root from the fixture models and a scene file, loads the
 * scene, then casts rays at known spots and compares collider, sub-mesh and distance. Cloning an
 * object at the end shows that the copy uses the same mesh at its new place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

// A built-in cube and the two-part fixture model as mesh colliders set from a scene file.
constexpr const char* kShed = R"({"kind": "scene", "objects": [
    {"name": "Block", "position": [0, 0, 10],
     "components": [{"type": "MeshCollider", "fields": {"m_Mesh": {"asset": "builtin/Cube"}}}]},
    {"name": "Panel", "position": [5, 0, 10],
     "components": [{"type": "MeshCollider", "fields": {"m_Mesh": {"asset": "models/TwoParts.gltf"}}}]}]})";

// Returns the first root object with this name, or null if there is none. Callers use the result
// unchecked, so the name must be in the loaded scene.
GameObject* Root(const char* name) {
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->GetName() == name) return go;
    }
    return nullptr;
}

TEST(MeshColliderContent, MeshesFromFilesAreCookedAndClonesShareThem) {
    testsupport::ScratchFolder root("mesh-collider");
    std::filesystem::copy(std::filesystem::path(RANGE_FIXTURES_DIR) / "content" / "models",
                          std::filesystem::path(root.Path()) / "models");
    root.Write("scenes/Shed.json", kShed);

    LogCapture log;
    testing::World world;
    Content::Initialize(root.Path());
    ASSERT_TRUE(SceneManager::LoadScene("Shed"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    auto* block = Root("Block")->GetComponent<MeshCollider>();
    EXPECT_EQ(block->GetSharedMesh(), Primitives::Get(PrimitiveType::Cube));

    RaycastHit hit;
    // The unit cube is centred at z = 10, so its near face is at 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Forward(), hit, 50.0f));
    EXPECT_EQ(hit.collider.Get(), block);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);

    // The model spans x in [-1, 0] of its object (glTF's +X mirrored): its unit quad (sub-mesh 0)
    // at z = 0 and, half a metre nearer, a triangle (sub-mesh 1) over the corner x + y < 1.
    auto* panel = Root("Panel")->GetComponent<MeshCollider>();
    // Panel sits at x = 5, so this ray is 0.5 along the mirrored x. 0.5 + 0.6 is over 1, which
    // misses the triangle and reaches the quad behind it.
    ASSERT_TRUE(Physics::Raycast({4.5f, 0.6f, 0}, Vec3::Forward(), hit, 50.0f));
    EXPECT_EQ(hit.collider.Get(), panel);
    EXPECT_EQ(hit.subMeshIndex, 0);
    EXPECT_NEAR(hit.point.z, 10.0f, 1e-4f);
    // Here 0.5 + 0.2 is under 1, so the nearer triangle is hit first.
    ASSERT_TRUE(Physics::Raycast({4.5f, 0.2f, 0}, Vec3::Forward(), hit, 50.0f));
    EXPECT_EQ(hit.subMeshIndex, 1);
    // Triangles are counted over the whole mesh: the quad takes 0 and 1.
    EXPECT_EQ(hit.triangleIndex, 2);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({5.5f, 0.6f, 0}, Vec3::Forward(), hit, 50.0f)) << "nothing at glTF's -X side";

    GameObject* copy = Instantiate(Root("Block"), Vec3(0, 0, 30), Quat::Identity());
    EXPECT_EQ(copy->GetComponent<MeshCollider>()->GetSharedMesh(), block->GetSharedMesh());
    // The ray starts at z = 20, past the original block, so only the copy can answer.
    ASSERT_TRUE(Physics::Raycast({0, 0, 20}, Vec3::Forward(), hit, 50.0f));
    EXPECT_EQ(hit.collider.Get(), copy->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.point.z, 29.5f, 1e-4f);

    Content::Shutdown();
}

}  // namespace
}  // namespace engine
