#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Primitives.h"
#include "engine/core/Mathf.h"
#include "engine/core/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/FramePlan.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using rendertest::MakeMaterial;
using rendertest::RenderWorld;

int DrawnInstances(const detail::CameraPlan& camera) {
    int instances = 0;
    for (const detail::DrawBatch& batch : camera.opaque) {
        if (!batch.morePiece) instances += static_cast<int>(batch.count);
    }
    return instances;
}

// The shaded pass starts with the surfaces that fill much of the view (the software rasteriser
// shades them while the props are set up); everything is still drawn exactly once.
TEST(FramePlan, LargeSurfacesComeFirstInTheShadedPass) {
    auto ground = MakeMaterial("Standard", Color::Gray());
    auto crate = MakeMaterial("Standard", Color::Red());
    RenderWorld world(RenderBackendKind::Null, 320, 180);
    Camera* viewer = world.AddCamera({0, 3, -10}, {15, 0, 0});
    world.AddShape(PrimitiveType::Plane, ground.get(), {0, 0, 0}, {4, 1, 4});
    for (int i = 0; i < 12; ++i) {
        world.AddShape(PrimitiveType::Cube, crate.get(), {static_cast<float>(i % 4) * 2.0f - 3.0f, 0.5f,
                                                          static_cast<float>(i / 4) * 2.0f - 6.0f});
    }
    detail::FramePlanner planner(ground.get(), ground.get());
    detail::FramePlan plan;
    planner.Plan(plan, 320, 180);
    ASSERT_EQ(plan.cameraCount, 1);
    const detail::CameraPlan& camera = plan.cameras[0];
    ASSERT_EQ(camera.largeSurfaces, 1);
    EXPECT_EQ(camera.opaque.front().material, ground.get());
    for (size_t i = 1; i < camera.opaque.size(); ++i) EXPECT_EQ(camera.opaque[i].material, crate.get());
    EXPECT_EQ(DrawnInstances(camera), 13);

    // Seen from far off, the ground is small too, and nothing moves ahead.
    viewer->GetTransform()->SetPosition({0, 3, -200});
    planner.Plan(plan, 320, 180);
    EXPECT_EQ(plan.cameras[0].largeSurfaces, 0);
    EXPECT_EQ(DrawnInstances(plan.cameras[0]), 13);
}

// The drawn mesh of the opaque batch holding the instance placed at `z`.
const Mesh* DrawnAt(const detail::CameraPlan& camera, float z) {
    for (const detail::DrawBatch& batch : camera.opaque) {
        for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            if (std::fabs(camera.instances[i].m[3][2] - z) < 1e-3f) return batch.mesh;
        }
    }
    return nullptr;
}

// The stray of a level of the cylinder, or 0 for the cylinder itself (treated as exact).
float StrayOf(const Mesh* drawn) {
    for (const Mesh::LevelOfDetail& level : Primitives::Get(PrimitiveType::Cylinder)->GetLevelsOfDetail()) {
        if (level.mesh.Get() == drawn) return level.error;
    }
    return 0.0f;
}

// Round props far off are drawn from coarser levels of detail, each as coarse as it can be while
// its facets stray less than half a pixel; a big one keeps more detail at the same distance. The
// shadow map sees every caster at one scale, so one level serves them all.
TEST(FramePlan, FarRoundPropsAreDrawnCoarserButNeverByMoreThanHalfAPixel) {
    auto paint = MakeMaterial("Standard", Color::Red());
    RenderWorld world(RenderBackendKind::Null, 1280, 720);
    world.AddCamera({0, 0, 0});
    world.AddLight(LightType::Directional, {}, {50, 30, 0}, Color::White())->SetShadows(LightShadows::Hard);
    const Mesh* cylinder = Primitives::Get(PrimitiveType::Cylinder);
    const float distances[] = {2.0f, 8.0f, 20.0f, 60.0f, 150.0f};
    for (float z : distances) world.AddShape(PrimitiveType::Cylinder, paint.get(), {0, 0, z});
    world.AddShape(PrimitiveType::Cylinder, paint.get(), {3, 0, 150.5f}, Vec3::One() * 20.0f);
    detail::FramePlanner planner(paint.get(), paint.get());
    detail::FramePlan plan;
    planner.Plan(plan, 1280, 720);
    const detail::CameraPlan& camera = plan.cameras[0];

    const float unitsPerPixel = 2.0f * std::tan(30.0f * Mathf::Deg2Rad) / 720.0f;
    const auto& levels = cylinder->GetLevelsOfDetail();
    EXPECT_EQ(DrawnAt(camera, 2.0f), cylinder) << "near: in full";
    EXPECT_EQ(DrawnAt(camera, 150.0f), levels.back().mesh.Get()) << "far: the coarsest";
    for (float z : distances) {
        SCOPED_TRACE(z);
        const float halfPixel = 0.5f * unitsPerPixel * (z - 0.5f);  // at the near side of its box
        const Mesh* drawn = DrawnAt(camera, z);
        ASSERT_NE(drawn, nullptr);
        EXPECT_LE(StrayOf(drawn), halfPixel);
        // And the next coarser level would have shown.
        for (size_t i = 0; i + 1 < levels.size(); ++i) {
            if (levels[i].mesh.Get() == drawn) {
                EXPECT_GT(levels[i + 1].error, halfPixel);
            }
        }
        if (drawn == cylinder) {
            EXPECT_GT(levels.front().error, halfPixel);
        }
    }
    EXPECT_NE(DrawnAt(camera, 150.5f), levels.back().mesh.Get()) << "twenty times the size";

    ASSERT_TRUE(plan.shadow.enabled);
    const Mesh* caster = nullptr;
    for (const detail::DrawBatch& batch : plan.shadow.batches) {
        if (batch.count > 1) caster = batch.mesh;
    }
    ASSERT_NE(caster, nullptr) << "the small cylinders in the map share one draw";
    EXPECT_NE(caster, cylinder);
}

}  // namespace
}  // namespace engine
