#include <gtest/gtest.h>

#include "engine/content/Primitives.h"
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

}  // namespace
}  // namespace engine
