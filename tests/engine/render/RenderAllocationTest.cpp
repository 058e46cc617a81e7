/*
 * Builds one busy scene, lets it settle for a few frames and then counts allocations over further
 * frames, expecting none. Both tests run the same body, once with the Null backend and once with
 * the Offscreen one. The counter is read before and after the measured frames, so setup and
 * warm-up do not count.
 */
#include <gtest/gtest.h>

#include "engine/content/Primitives.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using rendertest::MakeMaterial;
using rendertest::RenderWorld;

// Props of two materials on a ground, lights, a shadowing sun, two stacked cameras and a particle
// cloud: once warmed up, a frame must not allocate.
void ExpectSteadyFramesAllocateNothing(RenderBackendKind backend) {
    auto red = MakeMaterial("Standard", Color::Red());
    auto glass = MakeMaterial("Unlit", Color(0.5f, 0.8f, 1.0f, 0.5f));
    auto smoke = MakeMaterial("Particle", Color::White());
    RenderWorld world(backend, 160, 90);
    // The skip returns from this function only, which is enough because the tests do nothing after
    // the call.
    if (!world.Ok()) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
    world.AddCamera({0, 1, -4});
    Camera* hands = world.AddCamera({0, 1, -4}, {}, "Hands");
    // Depth 1 draws this camera after the first, and clearing depth alone keeps the first one's
    // picture beneath it.
    hands->SetDepth(1);
    hands->SetClearFlags(CameraClearFlags::Depth);
    hands->SetCullingMask(LayerMask::FromLayers({8}));
    world.AddLight(LightType::Directional, {}, {50, 30, 0}, Color::White())->SetShadows(LightShadows::Hard);
    for (int i = 0; i < 8; ++i) world.AddLight(LightType::Point, {static_cast<float>(i) - 4, 1, 2}, {}, Color::Red());
    for (int i = 0; i < 60; ++i) {
        // Every third index, from 0, is a cylinder: 20 cylinders and 40 cubes.
        world.AddShape(i % 3 ? PrimitiveType::Cube : PrimitiveType::Cylinder, red.get(),
                       {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)}, Vec3::One() * 0.5f);
    }
    // A ground the lamps all reach, drawn in screen pieces.
    world.AddShape(PrimitiveType::Plane, red.get(), {0, -0.5f, 3});
    world.AddShape(PrimitiveType::Quad, glass.get(), {0, 1, 1});
    world.AddShape(PrimitiveType::Cube, red.get(), {0, 1, -3}, Vec3::One() * 0.2f)->SetLayer(8);
    auto* particles = world.World().CreateObject("Smoke")->AddComponent<ParticleSystem>();
    particles->SetMaterial(smoke.get());
    particles->SetStartLifetime(100.0f, 100.0f);
    particles->Emit(50);
    world.Step(3);
    // Nothing that allocates may come between this reading and the next, apart from the frames
    // under test.
    const long before = testsupport::Allocations();
    world.Step(10);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    // Guards against an empty pass: frames that draw nothing could also allocate nothing.
    EXPECT_GT(world.Render().GetStats().instances, 0);
}

TEST(RenderAllocation, SteadyFramesAllocateNothingWithTheNullBackend) {
    ExpectSteadyFramesAllocateNothing(RenderBackendKind::Null);
}

TEST(RenderAllocation, SteadyFramesAllocateNothingWithTheOffscreenBackend) {
    ExpectSteadyFramesAllocateNothing(RenderBackendKind::Offscreen);
}

}  // namespace
}  // namespace engine
