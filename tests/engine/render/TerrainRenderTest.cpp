#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Terrain.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/ScratchFolder.h"

// The drawn terrain: its grid mesh, its painting by layer, its place in the frame plan, and a
// picture of it from the offscreen backend (skipped when no GL context can be made).

namespace engine {
namespace {

using rendertest::RenderWorld;

// Two plain unlit materials, so the picture shows exactly which layer drew where.
void WriteMaterials(const testsupport::ScratchFolder& root) {
    root.Write("materials/Red.json", R"({"kind": "material", "fields": {"m_Shader": "Unlit", "m_Color": [1, 0, 0, 1]}})");
    root.Write("materials/Blue.json", R"({"kind": "material", "fields": {"m_Shader": "Unlit", "m_Color": [0, 0, 1, 1]}})");
}

// 20 x 20 m of 5 x 5 heights rising along +z to 2 m, with a 2 x 1 splat map: its -x half weighs
// towards `west`'s layer, its +x half towards the other one (never all of one layer).
std::unique_ptr<TerrainData> TwoHalves(int west) {
    auto data = std::make_unique<TerrainData>("Halves");
    data->SetSize({20.0f, 2.0f, 20.0f});
    std::vector<float> heights;
    for (int z = 0; z < 5; ++z) {
        for (int x = 0; x < 5; ++x) heights.push_back(static_cast<float>(z) / 4.0f);
    }
    data->SetHeights(5, std::move(heights));
    std::vector<float> weights = west == 0 ? std::vector<float>{0.6f, 0.4f, 0.3f, 0.7f}
                                           : std::vector<float>{0.4f, 0.6f, 0.7f, 0.3f};
    data->SetAlphamaps(2, 1, {{"textures/Red.png", "materials/Red.json"}, {"textures/Blue.png", "materials/Blue.json"}},
                       std::move(weights));
    EXPECT_TRUE(data->Validate());
    return data;
}

Terrain* PlaceTerrain(RenderWorld& world, TerrainData* data, Vec3 corner) {
    GameObject* go = world.World().CreateObject("Terrain");
    go->GetTransform()->SetPosition(corner);
    auto* terrain = go->AddComponent<Terrain>();
    terrain->SetTerrainData(data);
    return terrain;
}

TEST(TerrainRender, TheGridFollowsTheHeightsAndEachTriangleGoesToItsHeaviestLayer) {
    testsupport::ScratchFolder root("terrain-mesh");
    WriteMaterials(root);
    RenderWorld world(RenderBackendKind::Null);
    Content::Initialize(root.Path());
    const auto data = TwoHalves(0);
    LogCapture log;
    Terrain* terrain = PlaceTerrain(world, data.get(), {5.0f, 0.0f, 5.0f});
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

    const Mesh* mesh = terrain->GetDrawnMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertices().size(), 25u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 2);
    // The slope rises 2 m over 20 m along +z: every normal leans back by atan(0.1).
    const float lean = std::atan(0.1f);
    for (size_t i = 0; i < 25; ++i) {
        const Vec3 v = mesh->GetVertices()[i];
        EXPECT_NEAR(v.y, data->SampleHeight(v.x, v.z), 1e-5f);
        EXPECT_NEAR(mesh->GetNormals()[i].y, std::cos(lean), 1e-5f);
        EXPECT_NEAR(mesh->GetNormals()[i].z, -std::sin(lean), 1e-5f);
        EXPECT_NEAR(mesh->GetUVs()[i].x, v.x / 20.0f, 1e-6f);
        EXPECT_NEAR(mesh->GetUVs()[i].y, v.z / 20.0f, 1e-6f);
    }
    // The 32 triangles split at x = 10: layer 0 (red) west of it, layer 1 (blue) east, each facing up.
    for (int layer = 0; layer < 2; ++layer) {
        const std::vector<uint32_t>& tris = mesh->GetTriangles(layer);
        ASSERT_EQ(tris.size(), 16u * 3) << layer;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vec3 a = mesh->GetVertices()[tris[t]], b = mesh->GetVertices()[tris[t + 1]],
                       c = mesh->GetVertices()[tris[t + 2]];
            EXPECT_EQ((a.x + b.x + c.x) / 3.0f < 10.0f, layer == 0);
            EXPECT_GT(Vec3::Cross(b - a, c - a).y, 0.0f);
        }
        EXPECT_EQ(terrain->GetMaterialForSubMesh(layer)->GetName(), layer == 0 ? "Red" : "Blue");
    }

    // In view it is one draw per layer; turned away, it is culled.
    Camera* camera = world.AddCamera({15.0f, 12.0f, -10.0f}, {30.0f, 0.0f, 0.0f});
    world.Step();
    RenderStats stats = world.Render().GetStats();
    EXPECT_EQ(stats.instances, 2);
    EXPECT_EQ(stats.triangles, 32);
    EXPECT_EQ(stats.depthDrawCalls, 2);
    camera->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    world.Step();
    EXPECT_EQ(world.Render().GetStats().instances, 0);

    // Without data, or with data never checked that has no area, there is nothing to draw.
    terrain->SetTerrainData(nullptr);
    EXPECT_EQ(terrain->GetDrawnMesh(), nullptr);
    TerrainData unchecked("Unchecked");
    unchecked.SetSize({0.0f, 1.0f, 10.0f});
    unchecked.SetHeights(2, {0.0f, 0.0f, 0.0f, 0.0f});
    terrain->SetTerrainData(&unchecked);
    EXPECT_EQ(terrain->GetDrawnMesh(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unchecked"), 1u);
    world.Step();
    EXPECT_EQ(world.Render().GetStats().instances, 0);
}

TEST(TerrainRender, ATerrainFromAFileDrawsWithItsLayersMaterials) {
    testsupport::ScratchFolder root("terrain-file");
    WriteMaterials(root);
    root.Write("terrains/Patch.json", R"({"kind": "asset", "type": "TerrainData", "fields": {
        "m_Size": [4, 1, 4], "m_HeightmapResolution": 2, "m_Heights": [0, 0, 0, 0],
        "m_AlphamapWidth": 1, "m_AlphamapHeight": 1,
        "m_Layers": [{"m_DiffuseTexture": "textures/Red.png", "m_Material": "materials/Red.json"},
                     {"m_DiffuseTexture": "textures/Blue.png", "m_Material": "materials/Blue.json"}],
        "m_Alphamaps": [0.2, 0.8]}})");
    root.Write("scenes/Patch.json", R"({"kind": "scene", "objects": [{"name": "Ground",
        "components": [{"type": "Terrain", "fields": {"m_TerrainData": {"asset": "terrains/Patch.json"}}}]}]})");
    RenderWorld world(RenderBackendKind::Null);
    Content::Initialize(root.Path());
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("Patch"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Entries()[0].message;
    auto* terrain = SceneManager::GetActiveScene()->GetRootGameObjects().at(0)->GetComponent<Terrain>();
    ASSERT_NE(terrain->GetDrawnMesh(), nullptr);
    EXPECT_EQ(terrain->GetDrawnMesh()->GetTriangleCount(0), 0);
    EXPECT_EQ(terrain->GetDrawnMesh()->GetTriangleCount(1), 2);
    EXPECT_EQ(terrain->GetMaterialForSubMesh(1)->GetName(), "Blue");
}

TEST(TerrainRender, ThePaintedLayersShowInThePicture) {
    testsupport::ScratchFolder root("terrain-picture");
    WriteMaterials(root);
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    if (!world.Ok()) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
    Content::Initialize(root.Path());
    // Straight down over the middle: +x is to the right of the picture.
    Camera* camera = world.AddCamera({10.0f, 30.0f, 10.0f}, {90.0f, 0.0f, 0.0f});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    const auto westRed = TwoHalves(0), westBlue = TwoHalves(1);
    Terrain* terrain = PlaceTerrain(world, westRed.get(), Vec3::Zero());
    for (TerrainData* data : {westRed.get(), westBlue.get()}) {
        terrain->SetTerrainData(data);
        world.Capture();
        const Color west = world.Pixel(60, 45), east = world.Pixel(100, 45);
        const Color red = Color::Red(), blue = Color::Blue();
        const bool redWest = data == westRed.get();
        EXPECT_EQ((redWest ? west : east).ToHex(), red.ToHex());
        EXPECT_EQ((redWest ? east : west).ToHex(), blue.ToHex());
    }
    // Drawn frame after frame, it allocates nothing.
    world.Step(2);
    const long before = testsupport::Allocations();
    world.Step(5);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
}

}  // namespace
}  // namespace engine
