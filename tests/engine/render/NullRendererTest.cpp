#include <gtest/gtest.h>

#include "engine/content/Primitives.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using rendertest::MakeMaterial;
using rendertest::RenderWorld;

// A camera at the origin looking along +Z over rows of props: 500 cubes of two materials and 20
// cylinders, all in view (the cylinders big enough to be drawn in full detail).
void FillRange(RenderWorld& world, Material* red, Material* blue) {
    for (int i = 0; i < 500; ++i) {
        const Vec3 position{static_cast<float>(i % 25) * 0.5f - 6.0f, static_cast<float>(i / 25 % 4) - 1.5f,
                            10.0f + static_cast<float>(i / 100) * 2.0f};
        world.AddShape(PrimitiveType::Cube, i % 2 ? red : blue, position, Vec3::One() * 0.4f);
    }
    for (int i = 0; i < 20; ++i) {
        world.AddShape(PrimitiveType::Cylinder, red, {static_cast<float>(i) - 10.0f, -2.5f, 12.0f}, Vec3::One() * 2.0f);
    }
}

TEST(NullRenderer, DrawsLikeRenderersAsOneInstancedCallPerMeshAndMaterial) {
    auto red = MakeMaterial("Standard", Color::Red());
    auto blue = MakeMaterial("Standard", Color::Blue());
    RenderWorld world(RenderBackendKind::Null, 1280, 720);
    world.AddCamera({0, 0, 0});
    FillRange(world, red.get(), blue.get());
    world.Step();
    RenderStats stats = world.Render().GetStats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.instances, 520);
    // The sky, then red cubes, blue cubes, red cylinders, each also drawn once into depth first.
    EXPECT_EQ(stats.drawCalls - stats.depthDrawCalls, 1 + 3);
    EXPECT_EQ(stats.depthDrawCalls, 3);
    EXPECT_EQ(stats.triangles, 500 * 12 + 20 * Primitives::Get(PrimitiveType::Cylinder)->GetTriangleCount());

    world.Render().SetInstancingEnabled(false);
    world.Step();
    stats = world.Render().GetStats();
    EXPECT_EQ(stats.instances, 520);
    EXPECT_EQ(stats.drawCalls - stats.depthDrawCalls, 1 + 520);
}

TEST(NullRenderer, LeavesOutWhatTheCameraCannotSeeOrDoesNotDraw) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Null, 320, 180);
    Camera* camera = world.AddCamera({0, 0, 0});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetCullingMask(LayerMask::FromLayers({0}));
    world.AddShape(PrimitiveType::Cube, white.get(), {0, 0, 5});     // drawn
    world.AddShape(PrimitiveType::Cube, white.get(), {0, 0, -5});    // behind
    world.AddShape(PrimitiveType::Cube, white.get(), {40, 0, 5});    // far to the right
    world.AddShape(PrimitiveType::Cube, white.get(), {0, 0, 2000});  // beyond the far plane
    world.AddShape(PrimitiveType::Cube, white.get(), {0, 0, 6})->SetLayer(8);
    // A big box whose centre is out of view but whose side reaches into it is drawn.
    world.AddShape(PrimitiveType::Cube, white.get(), {30, 0, 10}, {58, 1, 1});
    GameObject* hidden = world.AddShape(PrimitiveType::Cube, white.get(), {0, 1, 5});
    hidden->GetComponent<MeshRenderer>()->SetEnabled(false);
    world.World().CreateObject("No mesh")->AddComponent<MeshRenderer>();
    world.Step();
    EXPECT_EQ(world.Render().GetStats().instances, 2);

    // A second camera that sees only layer 8 draws that cube alone, after the first.
    Camera* hands = world.AddCamera({0, 0, 0}, {}, "Hands");
    hands->SetDepth(1);
    hands->SetClearFlags(CameraClearFlags::Depth);
    hands->SetCullingMask(LayerMask::FromLayers({8}));
    world.Step();
    const RenderStats stats = world.Render().GetStats();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.instances, 3);
    EXPECT_EQ(stats.drawCalls - stats.depthDrawCalls, 2);  // no sky for either
}

TEST(NullRenderer, LightsTheViewWithTheSixteenMostRelevantLights) {
    RenderWorld world(RenderBackendKind::Null);
    world.AddCamera({0, 1, 0});
    world.AddLight(LightType::Directional, {}, {50, 0, 0}, Color::White());
    for (int i = 0; i < 20; ++i) {
        world.AddLight(LightType::Point, {static_cast<float>(i % 5) - 2.0f, 1.0f, 4.0f + static_cast<float>(i)},
                       {}, Color::White())
            ->SetRange(3.0f);
    }
    world.AddLight(LightType::Point, {0, 1, -20}, {}, Color::White())->SetRange(3.0f);  // behind, out of reach
    world.Step();
    EXPECT_EQ(world.Render().GetStats().lights, 16);

    // Lights switched off, or dark, count for nothing.
    for (Light* light : std::vector<Light*>(Light::All().begin(), Light::All().end())) {
        if (light->GetType() == LightType::Point) light->SetEnabled(false);
    }
    world.AddLight(LightType::Spot, {0, 2, 3}, {90, 0, 0}, Color::White(), 0.0f);
    world.Step();
    EXPECT_EQ(world.Render().GetStats().lights, 1);
}

TEST(NullRenderer, KeepsTheScreenAtTheConfiguredSizeAndHasNoPicture) {
    LogCapture log;
    RenderWorld world(RenderBackendKind::Null, 640, 360);
    world.AddCamera({});
    world.Step();
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    std::vector<uint8_t> pixels;
    int w = 0;
    int h = 0;
    EXPECT_FALSE(world.Render().ReadPixels(pixels, w, h));
    EXPECT_FALSE(world.Render().SaveScreenshot("/nonexistent/shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "No screenshot"), 1u);
}

}  // namespace
}  // namespace engine
