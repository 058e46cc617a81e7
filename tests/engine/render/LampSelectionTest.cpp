#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Primitives.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using detail::LampList;
using detail::LightData;
using rendertest::MakeMaterial;
using rendertest::RenderWorld;

LightData MakeLight(LightType type, Vec3 position, float range) {
    LightData light;
    light.type = static_cast<int>(type);
    light.position = position;
    light.range = range;
    return light;
}

std::vector<int> Indices(const LampList& lamps) {
    std::vector<int> indices;
    for (int k = 0; k < static_cast<int>(lamps.count); ++k) indices.push_back(lamps.Index(k));
    return indices;
}

TEST(LampSelection, ListsTheLampsWhoseRangeSphereMeetsTheBox) {
    const std::vector<LightData> lights = {
        MakeLight(LightType::Directional, {0, 50, 0}, 10.0f),  // lights everything, never listed
        MakeLight(LightType::Point, {0, 2, 0}, 3.0f),
        MakeLight(LightType::Spot, {10, 2, 0}, 4.0f),
        MakeLight(LightType::Point, {3, 3, 3}, 2.0f),
    };
    struct Case {
        const char* what;
        Bounds box;
        std::vector<int> expected;  // spot lights first
        uint32_t spots;
    };
    const Case cases[] = {
        {"a box round the first lamp", Bounds({0, 0, 0}, {1, 1, 1}), {1}, 0},
        {"a long box under both side lamps", Bounds({5, 0, 0}, {12, 1, 1}), {2, 1}, 1},
        {"a box out of every lamp's reach", Bounds({0, 0, 20}, {1, 1, 1}), {}, 0},
        {"a face exactly at the range", Bounds({0, -1.5f, 0}, {1, 1, 1}), {1}, 0},
        // Each axis of the box is within the third lamp's range, its nearest corner is not.
        {"a corner just past the range", Bounds({1, 1, 1}, {1, 1, 1}), {1}, 0},
        {"a box holding the third lamp", Bounds({3, 3, 3}, {0.5f, 0.5f, 0.5f}), {3}, 0},
    };
    for (const Case& c : cases) {
        const LampList lamps = detail::SelectLamps(lights, c.box);
        EXPECT_EQ(Indices(lamps), c.expected) << c.what;
        EXPECT_EQ(lamps.spots, c.spots) << c.what;
    }
}

TEST(LampSelection, ALampListHoldsSixteenIndicesInOrder) {
    std::vector<LightData> lights;
    for (int i = 0; i < 16; ++i) lights.push_back(MakeLight(LightType::Point, {0, 0, 0}, 1.0f + static_cast<float>(i)));
    lights[4].type = static_cast<int>(LightType::Directional);
    const LampList lamps = detail::SelectLamps(lights, Bounds({0, 0, 0}, {1, 1, 1}));
    const std::vector<int> expected = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(Indices(lamps), expected);
}

// Instances of one mesh and material stay one instanced call as long as the same lamps reach them.
TEST(LampSelection, InstancesAreGroupedByTheLampsThatReachThem) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Null, 320, 180);
    world.AddCamera({0, 1, -6});
    world.AddLight(LightType::Directional, {}, {50, 30, 0}, Color::White());
    world.AddLight(LightType::Point, {-3, 1, 0}, {}, Color::Red())->SetRange(2.0f);
    world.AddLight(LightType::Point, {3, 1, 0}, {}, Color::Blue())->SetRange(2.0f);
    for (float x : {-3.5f, -3.0f, -2.5f, 2.5f, 3.0f, 0.0f}) world.AddShape(PrimitiveType::Cube, white.get(), {x, 0, 0});
    world.Step();
    RenderStats stats = world.Render().GetStats();
    EXPECT_EQ(stats.instances, 6);
    // The sky, then the cubes under the red lamp, under the blue one and under neither.
    EXPECT_EQ(stats.drawCalls - stats.depthDrawCalls, 1 + 3);

    // Without the lamps they are one call again.
    for (Light* light : std::vector<Light*>(Light::All().begin(), Light::All().end())) {
        if (light->GetType() == LightType::Point) light->SetEnabled(false);
    }
    world.Step();
    stats = world.Render().GetStats();
    EXPECT_EQ(stats.drawCalls - stats.depthDrawCalls, 1 + 1);
}

// A surface covering most of the view that many lamps reach is drawn in screen pieces, each with
// the lamps that can light it there; it still counts (and looks) as one surface.
TEST(LampSelection, AGroundUnderManyLampsIsLitAcrossItsScreenPieces) {
    auto white = MakeMaterial("Standard", Color::White());
    for (RenderBackendKind backend : {RenderBackendKind::Null, RenderBackendKind::Offscreen}) {
        RenderWorld world(backend, 160, 90);
        if (!world.Ok()) continue;
        auto* settings = world.World().CreateObject("Environment")->AddComponent<RenderSettings>();
        settings->m_AmbientColor = Color::Black();
        // Looking straight down at the ground, the middle lamp over the corner where four pieces meet.
        world.AddCamera({0, 6, 0}, {90, 0, 0});
        world.AddShape(PrimitiveType::Plane, white.get(), {});
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            world.AddLight(LightType::Point, {x, 0.5f, 0}, {}, Color::White(), 1.0f)->SetRange(1.5f);
        }
        if (backend == RenderBackendKind::Null) {
            world.Step();
        } else {
            world.Capture();
        }
        const RenderStats stats = world.Render().GetStats();
        EXPECT_EQ(stats.instances, 1);
        EXPECT_EQ(stats.triangles, Primitives::Get(PrimitiveType::Plane)->GetTriangleCount());
        EXPECT_GT(stats.drawCalls - stats.depthDrawCalls, 1 + 1);
        if (backend == RenderBackendKind::Null) continue;
        // The middle pool of light is whole: as bright in each quarter around the centre.
        const Color quarters[4] = {world.Mean(74, 39, 80, 45), world.Mean(80, 39, 86, 45), world.Mean(74, 45, 80, 51),
                                   world.Mean(80, 45, 86, 51)};
        for (const Color& q : quarters) {
            EXPECT_GT(q.r, 0.3f);
            EXPECT_NEAR(q.r, quarters[0].r, 0.03f);
        }
        // Between the pools the ground stays dark.
        EXPECT_LT(world.Mean(56, 44, 58, 46).r, 0.02f);
    }
}

}  // namespace
}  // namespace engine
