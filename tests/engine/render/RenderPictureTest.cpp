#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Primitives.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ScratchFolder.h"

// Pictures from the offscreen GL backend. Each case skips when no GL context can be made.

namespace engine {
namespace {

using rendertest::MakeMaterial;
using rendertest::RenderWorld;

#define START_GL(world)                                                                 \
    if (!(world).Ok()) GTEST_SKIP() << "no offscreen OpenGL context on this machine"

void ExpectColorNear(Color actual, Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

float Brightness(Color c) { return c.r + c.g + c.b; }

// No ambient light and a plain sky, so only the lights under test show.
RenderSettings* DarkEnvironment(RenderWorld& world) {
    auto* settings = world.World().CreateObject("Environment")->AddComponent<RenderSettings>();
    settings->m_AmbientColor = Color::Black();
    return settings;
}

// Seen from straight above in the dark: white ground and a white slab 2 m up, the sun coming from
// the left with hard shadows, so the slab's shadow falls 2 / tan 60 = 1.15 m towards +X (the
// right), at pixels (92..96, 43..47).
struct SlabUnderTheSun {
    GameObject* slab = nullptr;
    Light* sun = nullptr;
};
SlabUnderTheSun AddSlabUnderTheSun(RenderWorld& world, Material* white) {
    DarkEnvironment(world);
    world.AddCamera({0, 8, 0}, {90, 0, 0});  // straight down
    world.AddShape(PrimitiveType::Plane, white, {});
    // A tall box lit from straight above would hide its own shadow: the sun comes from the left.
    SlabUnderTheSun scene;
    scene.slab = world.AddShape(PrimitiveType::Cube, white, {0, 2, 0}, {1, 0.2f, 1});
    scene.sun = world.AddLight(LightType::Directional, {}, {60, 90, 0}, Color::White());
    scene.sun->SetShadows(LightShadows::Hard);
    return scene;
}

TEST(RenderPicture, SkyAboveTheHorizonAndTheSunLitGroundBelow) {
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    world.Capture();
    ASSERT_EQ(world.Width(), 160);
    ASSERT_EQ(world.Height(), 90);
    // Thirty degrees up the gradient is all but the zenith colour.
    ExpectColorNear(world.Mean(0, 0, 160, 3), Color(0.2f, 0.4f, 0.9f), 0.06f);
    // Grass lit by ambient 0.3 and the sun 50 degrees high: albedo * (0.3 + 1.2 * colour * sin 50).
    const float sun = 1.2f * std::sin(50.0f * Mathf::Deg2Rad);
    const Color lit(0.3f * (0.3f + sun), 0.6f * (0.3f + 0.95f * sun), 0.25f * (0.3f + 0.9f * sun));
    ExpectColorNear(world.Mean(0, 86, 160, 90), lit, 0.03f);

    // Without the sun only the ambient part is left.
    SceneManager::GetActiveScene();
    for (Light* light : std::vector<Light*>(Light::All().begin(), Light::All().end())) light->SetEnabled(false);
    world.Capture();
    ExpectColorNear(world.Mean(0, 86, 160, 90), Color(0.09f, 0.18f, 0.075f), 0.03f);
}

TEST(RenderPicture, ACubeIsBrighterOnTheFaceTowardTheLight) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    DarkEnvironment(world);
    world.AddCamera({0, 0, -3});
    // Turned 45 degrees: the left half of the picture shows the face turned left, the right half
    // the face turned right, towards a light that shines leftwards.
    world.AddShape(PrimitiveType::Cube, white.get(), {0, 0, 0}, Vec3::One(), {0, 45, 0});
    world.AddLight(LightType::Directional, {}, {0, -90, 0}, Color::White());
    world.Capture();
    const Color left = world.Mean(62, 40, 76, 50);
    const Color right = world.Mean(84, 40, 98, 50);
    EXPECT_GT(Brightness(right), 1.5f);
    EXPECT_LT(Brightness(left), 0.1f);
}

TEST(RenderPicture, APointLightTintsTheGroundWithinItsRange) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    DarkEnvironment(world);
    world.AddCamera({0, 3, -4}, {45, 0, 0});
    world.AddShape(PrimitiveType::Plane, white.get(), {});
    Light* lamp = world.AddLight(LightType::Point, {0, 0.5f, 0}, {}, Color(1.0f, 0.2f, 0.1f), 2.0f);
    lamp->SetRange(3.0f);
    world.Capture();
    const Color under = world.Mean(76, 42, 84, 48);
    EXPECT_GT(under.r, 0.5f);
    EXPECT_GT(under.r, under.g * 3.0f);
    // Out of range the ground stays dark.
    EXPECT_LT(Brightness(world.Pixel(2, 88)), 0.05f);

    lamp->SetEnabled(false);
    world.Capture();
    EXPECT_LT(Brightness(world.Mean(76, 42, 84, 48)), 0.05f);
}

// Soft shadows blur the shadow's edge over a few texels; hard ones keep it to about one.
TEST(RenderPicture, SoftShadowsHaveAWiderEdgeThanHardOnes) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    Light* sun = AddSlabUnderTheSun(world, white.get()).sun;
    // Pixels of the ground between shadow and open light, seen past the slab itself.
    const auto edgePixels = [&world] {
        const float open = Brightness(world.Mean(56, 43, 60, 47));
        int edge = 0;
        for (int y = 20; y < 70; ++y) {
            for (int x = 84; x < 120; ++x) {
                const float b = Brightness(world.Pixel(x, y));
                edge += b > 0.2f * open && b < 0.8f * open;
            }
        }
        return edge;
    };
    world.Capture();
    const int hard = edgePixels();
    sun->SetShadows(LightShadows::Soft);
    world.Capture();
    const int soft = edgePixels();
    EXPECT_GT(hard, 0);
    EXPECT_GT(soft, hard * 3 / 2) << "hard " << hard;
}

// One surface under a spot light and a point light: the spot lights a disc within its cone and
// nothing beside it, though in its range; the point light glows on its own side.
TEST(RenderPicture, ASpotLightLightsOnlyWithinItsConeBesideAPointLight) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    DarkEnvironment(world);
    world.AddCamera({0, 6, 0}, {90, 0, 0});
    world.AddShape(PrimitiveType::Plane, white.get(), {});
    Light* spot = world.AddLight(LightType::Spot, {-3, 3, 0}, {90, 0, 0}, Color(1.0f, 0.1f, 0.1f), 2.0f);
    spot->SetRange(6.0f);
    spot->SetSpotAngle(40.0f);  // a disc about 1.1 m across the ground
    world.AddLight(LightType::Point, {3, 0.5f, 0}, {}, Color(0.1f, 0.1f, 1.0f), 2.0f)->SetRange(2.0f);
    world.Capture();
    // 13 pixels a metre across the picture, x = 0 at column 80.
    const Color underSpot = world.Mean(39, 43, 43, 47);
    EXPECT_GT(underSpot.r, 0.5f);
    EXPECT_GT(underSpot.r, underSpot.b * 3.0f);
    EXPECT_LT(Brightness(world.Mean(65, 43, 69, 47)), 0.05f) << "2 m off the spot's axis";
    EXPECT_LT(Brightness(world.Mean(78, 43, 82, 47)), 0.05f) << "between the two";
    const Color underLamp = world.Mean(117, 43, 121, 47);
    EXPECT_GT(underLamp.b, 0.5f);
    EXPECT_GT(underLamp.b, underLamp.r * 3.0f);
}

TEST(RenderPicture, TheSunCastsAShadowOnTheGround) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    Light* sun = AddSlabUnderTheSun(world, white.get()).sun;
    world.Capture();
    const Color shadowed = world.Mean(92, 43, 96, 47);
    const Color open = world.Mean(56, 43, 60, 47);
    EXPECT_LT(Brightness(shadowed), 0.1f);
    EXPECT_GT(Brightness(open), 1.5f);

    sun->SetShadows(LightShadows::None);
    world.Capture();
    EXPECT_GT(Brightness(world.Mean(92, 43, 96, 47)), 1.5f);
}

// A still scene under a still sun keeps its shadow map; moving a caster (or editing its mesh)
// draws it again, so the shadow follows.
TEST(RenderPicture, TheShadowMapIsDrawnAgainOnlyWhenACasterMoves) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    GameObject* slab = AddSlabUnderTheSun(world, white.get()).slab;
    world.Capture();
    EXPECT_GT(world.Render().GetStats().shadowDrawCalls, 0);
    world.Capture();
    EXPECT_EQ(world.Render().GetStats().shadowDrawCalls, 0);
    EXPECT_LT(Brightness(world.Mean(92, 43, 96, 47)), 0.1f);  // the kept map still shades

    // The slab moves 3 m towards -Z (down the picture): its shadow goes with it.
    slab->GetTransform()->SetPosition({0, 2, -3});
    world.Capture();
    EXPECT_GT(world.Render().GetStats().shadowDrawCalls, 0);
    EXPECT_GT(Brightness(world.Mean(92, 43, 96, 47)), 1.5f);
}

// The shadow box moves in steps, so a view that turns a little keeps the map; one that moves
// far has it drawn for where it looks now.
TEST(RenderPicture, AViewTurningALittleKeepsTheShadowMap) {
    auto white = MakeMaterial("Standard", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    engine::Camera* camera = world.AddCamera({0.3f, 2, -5}, {10, 0, 0});
    world.AddShape(PrimitiveType::Plane, white.get(), {});
    world.AddShape(PrimitiveType::Cube, white.get(), {0, 0.5f, 0});
    world.AddLight(LightType::Directional, {}, {50, 30, 0}, Color::White())->SetShadows(LightShadows::Hard);
    world.Capture();
    ASSERT_GT(world.Render().GetStats().shadowDrawCalls, 0);
    int redrawn = 0;
    for (int degrees = 1; degrees <= 4; ++degrees) {
        camera->GetTransform()->SetEulerAngles({10, static_cast<float>(degrees) * 0.5f, 0});
        world.Capture();
        redrawn += world.Render().GetStats().shadowDrawCalls > 0 ? 1 : 0;
    }
    EXPECT_LE(redrawn, 1);
    camera->GetTransform()->SetPosition({40, 2, -5});
    world.Capture();
    EXPECT_GT(world.Render().GetStats().shadowDrawCalls, 0);
}

TEST(RenderPicture, AStackedFirstPersonCameraDrawsOverTheWorld) {
    auto wall = MakeMaterial("Unlit", Color::Yellow());
    auto gun = MakeMaterial("Unlit", Color::Blue());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    Camera* eyes = world.AddCamera({0, 0, 0}, {}, "World");
    eyes->SetCullingMask(~LayerMask::FromLayers({8}));
    Camera* hands = world.AddCamera({0, 0, 0}, {}, "Hands");
    hands->SetDepth(1);
    hands->SetClearFlags(CameraClearFlags::Depth);
    hands->SetCullingMask(LayerMask::FromLayers({8}));
    hands->SetFieldOfView(30.0f);
    // The wall is nearer than the gun, yet the gun shows: its camera starts from cleared depth.
    world.AddShape(PrimitiveType::Cube, wall.get(), {0, 0, 1}, {10, 10, 0.1f});
    world.AddShape(PrimitiveType::Cube, gun.get(), {0, 0, 3}, Vec3::One() * 0.5f)->SetLayer(8);
    world.Capture();
    ExpectColorNear(world.Pixel(80, 45), Color::Blue(), 0.02f);
    ExpectColorNear(world.Pixel(5, 5), Color::Yellow(), 0.02f);
    // At 30 degrees the half-metre cube at 3 m spans about a third of the picture's height.
    ExpectColorNear(world.Pixel(80, 30), Color::Blue(), 0.02f);
    ExpectColorNear(world.Pixel(80, 20), Color::Yellow(), 0.02f);
}

TEST(RenderPicture, ColourGradingAtSaturationMinusHundredIsGrey) {
    auto red = MakeMaterial("Unlit", Color(0.9f, 0.2f, 0.1f));
    PostProcessProfile profile("Grey");
    profile.m_ColorGrading.m_Enabled = true;
    profile.m_ColorGrading.m_Saturation = -100.0f;
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    world.AddCamera({0, 0, -3});
    world.AddShape(PrimitiveType::Cube, red.get(), {});
    world.Capture();
    const Color before = world.Pixel(80, 45);
    EXPECT_EQ(world.Render().GetStats().postPasses, 0);
    world.World().CreateObject("Volume")->AddComponent<PostProcessVolume>()->SetSharedProfile(&profile);
    world.Capture();
    EXPECT_EQ(world.Render().GetStats().postPasses, 1);
    for (const Color c : {world.Pixel(80, 45), world.Pixel(3, 3), world.Pixel(150, 80)}) {
        EXPECT_NEAR(c.r, c.g, 0.01f);
        EXPECT_NEAR(c.g, c.b, 0.01f);
    }
    // Grey of the same luminance.
    EXPECT_NEAR(world.Pixel(80, 45).g, 0.2126f * before.r + 0.7152f * before.g + 0.0722f * before.b, 0.02f);
    // Doubled saturation pushes the channels apart.
    profile.m_ColorGrading.m_Saturation = 100.0f;
    world.Capture();
    EXPECT_GT(world.Pixel(80, 45).r - world.Pixel(80, 45).g, before.r - before.g);
}

TEST(RenderPicture, DepthOfFieldBlursAwayFromTheFocusPlane) {
    auto white = MakeMaterial("Unlit", Color::White());
    auto black = MakeMaterial("Unlit", Color::Black());
    PostProcessProfile profile("Focus");
    profile.m_ColorGrading.m_Enabled = false;
    profile.m_DepthOfField.m_Enabled = true;
    profile.m_DepthOfField.m_FocusDistance = 2.0f;
    profile.m_DepthOfField.m_Aperture = 1.4f;
    profile.m_DepthOfField.m_FocalLength = 135.0f;
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    world.AddCamera({0, 0, 0});
    // Two black-and-white edges: one in the focus plane (top half), one far behind it (bottom).
    world.AddShape(PrimitiveType::Cube, white.get(), {-1, 0.6f, 2}, {2, 1.2f, 0.01f});
    world.AddShape(PrimitiveType::Cube, black.get(), {1, 0.6f, 2}, {2, 1.2f, 0.01f});
    world.AddShape(PrimitiveType::Cube, white.get(), {-15, -12, 40}, {30, 24, 0.1f});
    world.AddShape(PrimitiveType::Cube, black.get(), {15, -12, 40}, {30, 24, 0.1f});
    world.World().CreateObject("Volume")->AddComponent<PostProcessVolume>()->SetSharedProfile(&profile);
    world.Capture();
    // Just off the edge (x = 80) the focused edge stays sharp; the distant one is smeared.
    EXPECT_LT(Brightness(world.Pixel(84, 25)), 0.1f);
    EXPECT_GT(Brightness(world.Pixel(84, 70)), 0.3f);
}

TEST(RenderPicture, AMissingShaderDrawsMagentaWithOneErrorLine) {
    auto broken = MakeMaterial("NoSuchShader", Color::White());
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    LogCapture log;
    world.AddCamera({0, 0, -3});
    world.AddShape(PrimitiveType::Cube, broken.get(), {});
    world.AddShape(PrimitiveType::Sphere, broken.get(), {1.5f, 0, 0});
    world.Capture();
    world.Capture();
    ExpectColorNear(world.Pixel(80, 45), Color(1, 0, 1), 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchShader"), 1u);
}

TEST(RenderPicture, AShaderNameThatLeavesTheShaderFolderIsRefused) {
    // "../shaders/Standard" names a real shader, reached from outside the folder.
    for (const char* name : {"../shaders/Standard", "/etc/Standard", "Sub/../../Standard"}) {
        SCOPED_TRACE(name);
        auto escaping = MakeMaterial(name, Color::White());
        RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
        START_GL(world);
        LogCapture log;
        world.AddCamera({0, 0, -3});
        world.AddShape(PrimitiveType::Cube, escaping.get(), {});
        world.Capture();
        ExpectColorNear(world.Pixel(80, 45), Color(1, 0, 1), 0.01f);
        EXPECT_EQ(log.Count(LogLevel::Error, "is refused"), 1u);
    }
}

TEST(RenderPicture, AFloatOnASharedMaterialReachesEveryUserAsAUniform) {
    testsupport::ScratchFolder shaders("render-shaders");
    for (const auto& entry : std::filesystem::directory_iterator(RANGE_SHADERS_DIR)) {
        std::filesystem::copy_file(entry.path(), std::filesystem::path(shaders.Path()) / entry.path().filename());
    }
    shaders.Write("Tinted.vert", R"(layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProjection;
void main() { gl_Position = u_ViewProjection * (a_Model * vec4(a_Position, 1.0)); })");
    shaders.Write("Tinted.frag", R"(uniform vec4 _Color;
uniform float _Brightness;
out vec4 o_Color;
void main() { o_Color = vec4(_Color.rgb * _Brightness, 1.0); })");
    auto tinted = MakeMaterial("Tinted", Color(0.2f, 0.8f, 0.4f));
    tinted->SetFloat("_Brightness", 1.0f);
    tinted->SetFloat("_NotInTheShader", 3.0f);
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90, shaders.Path());
    START_GL(world);
    world.AddCamera({0, 0, -4});
    world.AddShape(PrimitiveType::Cube, tinted.get(), {-1, 0, 0});
    world.AddShape(PrimitiveType::Cube, tinted.get(), {1, 0, 0});
    world.Capture();
    ExpectColorNear(world.Pixel(56, 45), Color(0.2f, 0.8f, 0.4f), 0.01f);
    tinted->SetFloat("_Brightness", 0.5f);
    world.Capture();
    ExpectColorNear(world.Pixel(56, 45), Color(0.1f, 0.4f, 0.2f), 0.01f);
    ExpectColorNear(world.Pixel(104, 45), Color(0.1f, 0.4f, 0.2f), 0.01f);
}

TEST(RenderPicture, ParticlesDrawAsBlendedBillboardsOverTheScene) {
    auto smoke = MakeMaterial("Particle", Color(1.0f, 0.1f, 0.1f, 1.0f));
    RenderWorld world(RenderBackendKind::Offscreen, 160, 90);
    START_GL(world);
    Camera* camera = world.AddCamera({0, 0, -5});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    auto* particles = world.World().CreateObject("Smoke")->AddComponent<ParticleSystem>();
    particles->SetMaterial(smoke.get());
    particles->SetPlayOnAwake(false);
    particles->SetStartSpeed(0.0f, 0.0f);
    particles->SetStartSize(2.0f, 2.0f);
    particles->SetStartLifetime(100.0f, 100.0f);
    particles->SetGravityModifier(0.0f);
    ParticleShape point;
    point.m_Radius = 0.0f;
    point.m_Angle = 0.0f;
    particles->SetShape(point);
    particles->Emit(1);
    world.Capture();
    ASSERT_EQ(particles->GetParticleCount(), 1);
    EXPECT_EQ(world.Render().GetStats().particles, 1);
    const Color centre = world.Pixel(80, 45);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_LT(centre.g, 0.2f);
    // The billboard's soft edge fades into the background; far away nothing is drawn.
    EXPECT_LT(Brightness(world.Pixel(5, 5)), 0.01f);
}

TEST(RenderPicture, FiveHundredCubesTakeAFewDrawCallsAndAScreenshotIsAPng) {
    auto red = MakeMaterial("Standard", Color::Red());
    auto blue = MakeMaterial("Standard", Color::Blue());
    RenderWorld world(RenderBackendKind::Offscreen, 320, 180);
    START_GL(world);
    world.AddCamera({0, 1, -2});
    world.AddLight(LightType::Directional, {}, {50, 30, 0}, Color::White())->SetShadows(LightShadows::Soft);
    for (int i = 0; i < 500; ++i) {
        world.AddShape(PrimitiveType::Cube, i % 2 ? red.get() : blue.get(),
                       {static_cast<float>(i % 25) * 0.5f - 6.0f, static_cast<float>(i / 25 % 4) * 0.5f,
                        8.0f + static_cast<float>(i / 100) * 2.0f},
                       Vec3::One() * 0.4f);
    }
    world.Capture();
    const RenderStats stats = world.Render().GetStats();
    EXPECT_EQ(stats.instances, 500);
    EXPECT_EQ(stats.triangles, 500 * 12);
    EXPECT_EQ(stats.drawCalls - stats.shadowDrawCalls - stats.depthDrawCalls, 1 + 2);  // the sky and one call per material
    EXPECT_EQ(stats.shadowDrawCalls, 1);

    testsupport::ScratchFolder folder("render-shot");
    const std::string path = folder.Path() + "/shot.png";
    ASSERT_TRUE(world.Render().SaveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof(header));
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 320);  // IHDR width
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 180);
}

}  // namespace
}  // namespace engine
