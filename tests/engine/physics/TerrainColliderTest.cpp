#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TerrainData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

// An 8 x 8 m terrain, 4 m high, of 5 x 5 heights that make every quad bent.
std::unique_ptr<TerrainData> Bumpy() {
    auto data = std::make_unique<TerrainData>("Bumpy");
    data->SetSize({8.0f, 4.0f, 8.0f});
    std::vector<float> heights;
    for (int z = 0; z < 5; ++z) {
        for (int x = 0; x < 5; ++x) heights.push_back(0.1f * static_cast<float>((x * 3 + z * 2) % 5));
    }
    data->SetHeights(5, std::move(heights));
    data->SetAlphamaps(1, 1, {{"textures/Earth.png", ""}}, {1.0f});
    EXPECT_TRUE(data->Validate());
    return data;
}

// A plane rising along +x at `degrees`, 20 x 20 m in 16 x 16 quads.
std::unique_ptr<TerrainData> Slope(float degrees) {
    auto data = std::make_unique<TerrainData>("Slope");
    const float rise = 20.0f * std::tan(degrees * Mathf::Deg2Rad);
    data->SetSize({20.0f, std::max(rise, 1.0f), 20.0f});
    std::vector<float> heights;
    for (int z = 0; z < 17; ++z) {
        for (int x = 0; x < 17; ++x) heights.push_back(rise / data->GetSize().y * static_cast<float>(x) / 16.0f);
    }
    data->SetHeights(17, std::move(heights));
    data->SetAlphamaps(1, 1, {{"textures/Earth.png", ""}}, {1.0f});
    EXPECT_TRUE(data->Validate());
    return data;
}

// The height of the ground the grid's triangles make at (x, z) metres from the corner: each quad
// is cut from its (x, z) corner to its (x + 1, z + 1) corner, as the drawn terrain is.
float SurfaceHeight(const TerrainData& data, float x, float z) {
    const int n = data.HeightmapResolution();
    const float sx = data.GetSize().x / static_cast<float>(n - 1), sz = data.GetSize().z / static_cast<float>(n - 1);
    const int cx = std::min(static_cast<int>(x / sx), n - 2), cz = std::min(static_cast<int>(z / sz), n - 2);
    const float tx = x / sx - static_cast<float>(cx), tz = z / sz - static_cast<float>(cz);
    auto h = [&](int i, int j) { return data.SampleHeight(static_cast<float>(i) * sx, static_cast<float>(j) * sz); };
    const float a = h(cx, cz), b = h(cx + 1, cz), c = h(cx, cz + 1), d = h(cx + 1, cz + 1);
    return tz >= tx ? a + tx * (d - c) + tz * (c - a) : a + tx * (b - a) + tz * (d - b);
}

GameObject* PlaceTerrain(const testing::World& world, TerrainData* data, Vec3 position, Vec3 scale = Vec3::One(),
                         Vec3 euler = {}) {
    GameObject* go = world.CreateObject("Terrain");
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetLocalScale(scale);
    go->GetTransform()->SetEulerAngles(euler);
    go->AddComponent<TerrainCollider>()->SetTerrainData(data);
    return go;
}

TEST(TerrainCollider, RaysDownLandOnTheGridTrianglesWhereverTheTerrainIsPlaced) {
    struct Placement {
        const char* name;
        Vec3 position, scale, euler;
    };
    const Placement placements[] = {
        {"at a corner", {10.0f, 1.0f, -5.0f}, Vec3::One(), {}},
        {"stretched", {-3.0f, 0.0f, 2.0f}, {2.0f, 0.5f, 1.5f}, {}},
        {"mirrored in x and z", {4.0f, -1.0f, 4.0f}, {-1.0f, 1.0f, -1.0f}, {}},
        {"mirrored in x", {4.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 1.0f}, {}},
        {"turned a quarter", {0.0f, 2.0f, 0.0f}, Vec3::One(), {0.0f, 90.0f, 0.0f}},
    };
    // Grid points, points just inside the edges and corners (a ray straight down exactly along the
    // outer edge of a triangle mesh may slip past it in Bullet, box or no box), and points either
    // side of a quad's diagonal with the grid triangle under them (-1: on a line two share).
    struct Point {
        float x, z;
        int triangle;
    };
    constexpr float e = 1e-3f;
    const Point points[] = {{e, 2.0f * e, 0}, {8.0f - e, 8.0f - 2.0f * e, 31}, {4.0f, e, -1},     {e, 4.0f, -1},
                            {4.0f, 2.0f, -1},   {6.0f, 7.5f, -1},         {1.0f, 0.5f, 1},   {0.5f, 1.5f, 0},
                            {3.3f, 5.1f, 19},   {5.1f, 3.3f, 12},         {7.9f, 0.2f, 7}};
    const auto data = Bumpy();
    for (const Placement& p : placements) {
        testing::World world;
        auto* collider = PlaceTerrain(world, data.get(), p.position, p.scale, p.euler)->GetComponent<TerrainCollider>();
        const Quat rotation = Quat::Euler(p.euler);
        for (const Point& local : points) {
            const float height = SurfaceHeight(*data, local.x, local.z);
            const Vec3 expected = p.position + rotation * Vec3::Scale({local.x, height, local.z}, p.scale);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(expected + Vec3{0.0f, 10.0f, 0.0f}, Vec3::Down(), hit, 30.0f))
                << p.name << " at " << local.x << ", " << local.z;
            EXPECT_NEAR(hit.point.x, expected.x, 1e-3f) << p.name;
            EXPECT_NEAR(hit.point.y, expected.y, 1e-3f) << p.name << " at " << local.x << ", " << local.z;
            EXPECT_NEAR(hit.point.z, expected.z, 1e-3f) << p.name;
            EXPECT_GT(hit.normal.y, 0.3f) << p.name;
            EXPECT_EQ(hit.collider.Get(), collider);
            EXPECT_EQ(hit.subMeshIndex, 0);
            if (local.triangle >= 0) {
                EXPECT_EQ(hit.triangleIndex, local.triangle) << p.name << " at " << local.x << ", " << local.z;
            }
        }
        // Beyond the far edge there is no ground.
        const Vec3 outside = p.position + rotation * Vec3::Scale({8.5f, 0.0f, 4.0f}, p.scale);
        EXPECT_FALSE(Physics::Raycast(outside + Vec3{0.0f, 10.0f, 0.0f}, Vec3::Down(), 30.0f)) << p.name;
    }
}

TEST(TerrainCollider, SideRaysMeetTheSlopeAndTheDataCanBeSwapped) {
    testing::World world;
    const auto slope = Slope(30.0f);
    auto* collider = PlaceTerrain(world, slope.get(), Vec3::Zero())->GetComponent<TerrainCollider>();
    // Level with the ground at 3 m up, a ray along +x meets the rising plane where it is 3 m high.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5.0f, 3.0f, 10.0f}, Vec3::Right(), hit, 40.0f));
    EXPECT_NEAR(hit.point.x, 3.0f / std::tan(30.0f * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(hit.normal.x, -std::sin(30.0f * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(hit.normal.y, std::cos(30.0f * Mathf::Deg2Rad), 1e-3f);

    // Other data takes over at once; none leaves nothing to hit; disabled, nothing is hit.
    const auto bumpy = Bumpy();
    collider->SetTerrainData(bumpy.get());
    ASSERT_TRUE(Physics::Raycast({1.0f, 10.0f, 0.5f}, Vec3::Down(), hit, 30.0f));
    EXPECT_NEAR(hit.point.y, SurfaceHeight(*bumpy, 1.0f, 0.5f), 1e-3f);
    collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({1.0f, 10.0f, 0.5f}, Vec3::Down(), 30.0f));
    collider->SetEnabled(true);
    collider->SetTerrainData(nullptr);
    EXPECT_FALSE(Physics::Raycast({1.0f, 10.0f, 0.5f}, Vec3::Down(), 30.0f));
    // Data never checked with no area or a grid beyond reason gives nothing to hit, not a crash.
    TerrainData unchecked("Unchecked");
    for (const int resolution : {2, 1 << 20}) {
        unchecked.SetSize({resolution == 2 ? 0.0f : 8.0f, 1.0f, 8.0f});
        unchecked.SetHeights(resolution, {0.0f, 0.0f, 0.0f, 0.0f});
        collider->SetTerrainData(&unchecked);
        EXPECT_FALSE(Physics::Raycast({1.0f, 10.0f, 0.5f}, Vec3::Down(), 30.0f)) << resolution;
    }
}

// A mover dropped on terrain, moved the way the player moves it: a constant downward push while
// grounded, gravity while airborne.
struct Walker {
    explicit Walker(const testing::World& world, Vec3 feet) {
        GameObject* go = world.CreateObject("Player");
        go->GetTransform()->SetPosition(feet);
        controller = go->AddComponent<CharacterController>();
        controller->SetCenter({0.0f, 1.0f, 0.0f});
    }
    void Frames(Vec3 velocity, int count) {
        constexpr float dt = 1.0f / 60.0f;
        for (int i = 0; i < count; ++i) {
            Vec3 motion = velocity * dt;
            fall = controller->isGrounded() ? 0.0f : fall - 20.0f * dt;
            motion.y = controller->isGrounded() ? -1.0f : fall * dt;
            controller->Move(motion);
        }
    }
    Vec3 Feet() const { return controller->GetTransform()->GetPosition(); }
    // Where the feet rest over flat ground sloping at `degrees`: the capsule's sphere touches the
    // slope off its axis, so the feet stand (r + skin) / cos - r above the ground under them.
    float RestingHeight(float ground, float degrees) const {
        const float r = controller->GetRadius(), skin = controller->GetSkinWidth();
        return ground + (r + skin) / std::cos(degrees * Mathf::Deg2Rad) - r;
    }

    CharacterController* controller = nullptr;
    float fall = 0.0f;
};

// The mover's own resting height on a slope is good to about a centimetre (the same on a box ramp).
TEST(TerrainCollider, TheMoverComesToRestOnTheGroundAndWalksUpAndAcross) {
    for (const float degrees : {0.0f, 12.0f, 30.0f}) {
        testing::World world;
        world.Step();
        const auto data = Slope(degrees);
        const Vec3 corner{-10.0f, 0.5f, -10.0f};
        PlaceTerrain(world, data.get(), corner);
        Walker walker(world, {0.0f, corner.y + data->SampleHeight(10.0f, 10.0f) + 1.0f, 0.0f});
        walker.Frames(Vec3::Zero(), 60);
        ASSERT_TRUE(walker.controller->isGrounded()) << degrees;
        EXPECT_NEAR(walker.Feet().y, walker.RestingHeight(corner.y + data->SampleHeight(10.0f, 10.0f), degrees), 0.015f)
            << degrees;

        // Up the slope and across it, staying on the ground all the way.
        for (const Vec3 velocity : {Vec3{2.5f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 2.5f}, Vec3{-2.0f, 0.0f, -2.0f}}) {
            walker.Frames(velocity, 60);
            const Vec3 feet = walker.Feet() - corner;
            EXPECT_TRUE(walker.controller->isGrounded()) << degrees;
            EXPECT_NEAR(walker.Feet().y, walker.RestingHeight(corner.y + data->SampleHeight(feet.x, feet.z), degrees),
                        0.015f)
                << degrees << " after walking to " << feet.ToString();
        }
    }
}

TEST(TerrainCollider, DataFromAFileIsCookedAndClonesShareIt) {
    testsupport::ScratchFolder root("terrain-collider");
    root.Write("terrains/Step.json", R"({"kind": "asset", "type": "TerrainData", "fields": {
        "m_Size": [4, 2, 4], "m_HeightmapResolution": 2, "m_Heights": [0, 1, 0, 1],
        "m_AlphamapWidth": 1, "m_AlphamapHeight": 1,
        "m_Layers": [{"m_DiffuseTexture": "textures/Earth.png", "m_Material": ""}], "m_Alphamaps": [1]}})");
    root.Write("scenes/Field.json", R"({"kind": "scene", "objects": [{"name": "Ground", "position": [0, 0, 0],
        "components": [{"type": "TerrainCollider", "fields": {"m_TerrainData": {"asset": "terrains/Step.json"}}}]}]})");

    LogCapture log;
    testing::World world;
    Content::Initialize(root.Path());
    ASSERT_TRUE(SceneManager::LoadScene("Field"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    GameObject* ground = SceneManager::GetActiveScene()->GetRootGameObjects().at(0);
    auto* collider = ground->GetComponent<TerrainCollider>();
    ASSERT_NE(collider->GetTerrainData(), nullptr);

    // The ground rises from 0 at x = 0 to 2 m at x = 4.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.0f, 5.0f, 2.0f}, Vec3::Down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_EQ(hit.collider.Get(), collider);

    GameObject* clone = Instantiate(ground, Vec3{10.0f, 0.0f, 0.0f}, Quat::Identity());
    EXPECT_EQ(clone->GetComponent<TerrainCollider>()->GetTerrainData(), collider->GetTerrainData());
    ASSERT_TRUE(Physics::Raycast({13.0f, 5.0f, 2.0f}, Vec3::Down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_EQ(hit.collider.Get(), clone->GetComponent<TerrainCollider>());
    Content::Shutdown();
}

}  // namespace
}  // namespace engine
