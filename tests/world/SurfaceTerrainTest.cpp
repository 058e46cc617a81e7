/*
 * Tests how a point on a terrain leads to a surface: the position picks a splat cell, the cell's
 * heaviest layer gives a texture, and the texture names the surface. The first test runs these
 * steps by hand on ground with known weights. The second shoots rays down at the same ground and
 * goes through the manager's cached list of scene terrains, which must be rebuilt when a scene
 * loads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/TerrainData.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Terrain.h"
#include "tests/world/SurfaceTestSupport.h"

using engine::Vec3;
using surfacetest::SurfaceWorld;
using Varkon::Surfaces::SurfaceInfo;
using Varkon::Surfaces::SurfaceManager;
using Varkon::Surfaces::TerrainInfo;

namespace {

// 8 x 8 m, flat at 1 m, a 4 x 4 splat map of two layers (cells of 2 m): earth everywhere but
// an even mix at cell (0, 0), concrete at (3, 0), nothing at (0, 3) and mostly concrete at (3, 3).
std::unique_ptr<engine::TerrainData> Ground() {
    auto data = std::make_unique<engine::TerrainData>("Ground");
    data->SetSize({8, 2, 8});
    // Heights are fractions of the terrain's height: 0.5 of 2 m puts the ground at 1 m.
    data->SetHeights(2, {0.5f, 0.5f, 0.5f, 0.5f});
    std::vector<float> weights;
    // Weights are laid out row by row along z, then x, with two values per cell, so cell (3, 0)
    // fills entries 6 and 7.
    for (int z = 0; z < 4; ++z) {
        for (int x = 0; x < 4; ++x) {
            float earth = 1.0f, concrete = 0.0f;
            if (x == 0 && z == 0) earth = concrete = 0.5f;
            if (x == 3 && z == 0) earth = 0.0f, concrete = 1.0f;
            if (x == 0 && z == 3) earth = 0.0f;
            if (x == 3 && z == 3) earth = 0.2f, concrete = 0.8f;
            weights.insert(weights.end(), {earth, concrete});
        }
    }
    data->SetAlphamaps(4, 4, {{"tex/Earth.png", ""}, {"tex/Concrete.png", ""}}, std::move(weights));
    EXPECT_TRUE(data->Validate());
    return data;
}

// A corner away from the origin exposes a lookup that forgets to subtract the terrain's position.
const Vec3 kCorner{10, 0, 20};

}  // namespace

TEST(SurfaceTerrain, TheHeaviestLayerOfTheClampedSplatCellNamesTheTexture) {
    SurfaceWorld w;
    auto data = Ground();
    SurfaceManager* manager = w.CreateManager();
    const TerrainInfo info(kCorner, data.get());

    // The cell is the offset from the corner divided by 2 m, then clamped: x = 17.9 gives 3.95,
    // cell 3, while 18.0 gives 4 and is pulled back to 3, and 5.0 gives -2.5 and becomes 0. NaN
    // also ends at cell 0, where the tie picks layer 0.
    struct Case {
        const char* what;
        float x, z;
        int layer;
    } cases[] = {
        {"an even mix goes to the lower layer", 10.5f, 20.5f, 0},
        {"a cell of concrete", 17.9f, 20.5f, 1},
        {"on the far edge: the edge cell", 18.0f, 20.5f, 1},
        {"past the far edge", 25.0f, 20.5f, 1},
        {"before the corner", 5.0f, 20.5f, 0},
        {"the far corner", 18.0f, 28.0f, 1},
        {"far past both edges", 1.0e9f, 1.0e9f, 1},
        {"an all-zero mix", 10.5f, 27.9f, 0},
        {"not a number", std::nanf(""), 20.5f, 0},
    };
    for (const Case& c : cases) {
        const auto mix = manager->GetTerrainTextureMix({c.x, 1, c.z}, *data, kCorner);
        ASSERT_EQ(mix.size(), 2u) << c.what;
        EXPECT_EQ(SurfaceManager::GetTerrainTextureIndex(mix), c.layer) << c.what;
    }
    EXPECT_EQ(SurfaceManager::GetTerrainTextureIndex({}), 0);

    EXPECT_EQ(*info.GetSplatmapPrototypeId(1), "tex/Concrete.png");
    EXPECT_EQ(info.GetSplatmapPrototypeId(2), nullptr);
    EXPECT_EQ(info.GetSplatmapPrototypeId(-1), nullptr);
    EXPECT_EQ(TerrainInfo(kCorner, nullptr).GetSplatmapPrototypeId(0), nullptr);
    float block[8] = {};
    // Four cells of two layers make 8 values. The block starts at cell (2, 0), so entries 2 and 3
    // belong to cell (3, 0).
    EXPECT_EQ(info.GetAlphamaps(2, 0, 2, 2, block), 8);
    EXPECT_FLOAT_EQ(block[2], 0.0f);  // cell (3, 0): no earth
    EXPECT_FLOAT_EQ(block[3], 1.0f);
}

TEST(SurfaceTerrain, RaysOnACachedTerrainFindTheLayerSurfaceUntilTheSceneGoes) {
    SurfaceWorld w;
    auto data = Ground();
    engine::GameObject* go = w.world->CreateObject("Terrain");
    go->GetTransform()->SetPosition(kCorner);
    // The object stays inactive until both components have their terrain data.
    go->SetActive(false);
    go->AddComponent<engine::Terrain>()->SetTerrainData(data.get());
    go->AddComponent<engine::TerrainCollider>()->SetTerrainData(data.get());
    go->SetActive(true);
    SurfaceManager* manager = w.CreateManager();
    // The manager has to survive the scene load below so that its list can be read afterwards.
    engine::SceneManager::DontDestroyOnLoad(manager->GetGameObject());
    w.world->Step();
    ASSERT_EQ(manager->SceneTerrains().size(), 1u);

    const auto down = [](float x, float z) {
        engine::RaycastHit hit;
        engine::Physics::Raycast({x, 5, z}, {0, -1, 0}, hit, 10.0f);
        return hit;
    };
    // The points fall in cells (3, 0), (0, 1), (0, 0) and (3, 3). The third is the even mix, where
    // the tie goes to earth.
    struct Case {
        float x, z;
        const char* surface;
    } cases[] = {{17, 21, "Concrete"}, {11, 23, "Earth"}, {11, 21, "Earth"}, {17.5f, 27.5f, "Concrete"}};
    for (const Case& c : cases) {
        const engine::RaycastHit hit = down(c.x, c.z);
        ASSERT_EQ(hit.collider.Get(), go->GetComponent<engine::TerrainCollider>()) << c.x << ", " << c.z;
        const SurfaceInfo* found = SurfaceManager::GetSurfaceInfo(hit);
        EXPECT_EQ(found ? found->GetName() : "none", c.surface) << c.x << ", " << c.z;
    }

    // The next scene has no terrain: the cache is rebuilt empty.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Test"));
    // The old terrain goes with its scene, so an entry kept here would point to a destroyed
    // object.
    EXPECT_TRUE(manager->SceneTerrains().empty());
}
