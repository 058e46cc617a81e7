/*
 * Checks the camera's arithmetic and bookkeeping, then what scene loading and material copying
 * leave in the render components. Apart from the angle conversions, the tests use a RenderWorld on
 * the Null backend and read results from the components, not from pixels. Cameras, the active
 * scene and the render settings are reached through static calls, so a test builds its world
 * before it looks anything up there.
 */
#include <gtest/gtest.h>

#include "engine/content/Primitives.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using rendertest::RenderWorld;

TEST(Camera, FieldOfViewConvertsBetweenHorizontalAndVertical) {
    struct Case {
        float horizontal;
        float aspect;
        float vertical;
    };
    // The tangents of the half angles scale with the aspect, not the angles themselves. For 90
    // degrees at 16:9, tan 45 is 1, 1 / 1.7778 is 0.5625, and twice its arctangent is 58.7155. An
    // aspect of 1 leaves the angle alone, and one below 1 makes the vertical angle the larger.
    const Case cases[] = {{90.0f, 16.0f / 9.0f, 58.7155f}, {60.0f, 1.0f, 60.0f}, {120.0f, 2.0f, 81.7868f},
                          {90.0f, 0.5f, 126.8699f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        EXPECT_NEAR(Camera::HorizontalToVerticalFieldOfView(c.horizontal, c.aspect), c.vertical, 1e-3f);
        EXPECT_NEAR(Camera::VerticalToHorizontalFieldOfView(c.vertical, c.aspect), c.horizontal, 1e-3f);
    }
}

TEST(Camera, ScreenPointsAndRaysAgreeWithTheCameraPose) {
    RenderWorld world(RenderBackendKind::Null, 1280, 720);
    Camera* camera = world.AddCamera({1, 2, 3}, {10, 30, 0});
    camera->SetNearClipPlane(0.3f);
    const Transform* t = camera->GetTransform();
    EXPECT_NEAR(camera->GetAspect(), 16.0f / 9.0f, 1e-6f);

    const Ray centre = camera->ScreenPointToRay({640, 360});
    EXPECT_NEAR(Vec3::Distance(centre.direction, t->Forward()), 0.0f, 1e-5f);
    // The ray starts on the near plane, not at the camera, so its origin lies 0.3 along the
    // forward axis.
    EXPECT_NEAR(Vec3::Distance(centre.origin, t->GetPosition() + t->Forward() * 0.3f), 0.0f, 1e-5f);

    const Vec3 ahead = camera->WorldToScreenPoint(t->GetPosition() + t->Forward() * 5.0f);
    EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-2f);
    // The z of a screen point is the distance ahead of the camera in world units, so 5 comes back
    // as 5 and a point behind the camera gives a negative z.
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);

    // Right and up on screen are the camera's right and up; y counts from the bottom.
    const Vec3 upRight = camera->WorldToScreenPoint(t->GetPosition() + t->Forward() * 5.0f + t->Right() + t->Up());
    EXPECT_GT(upRight.x, 640.0f);
    EXPECT_GT(upRight.y, 360.0f);
    EXPECT_LT(camera->WorldToScreenPoint(t->GetPosition() - t->Forward()).z, 0.0f);

    // A ray through any pixel comes back to that pixel, and the frame's top edge is half the
    // field of view above the forward axis.
    for (const Vec2 pixel : {Vec2{0, 0}, Vec2{200, 100}, Vec2{1280, 720}, Vec2{1000, 50}}) {
        // The 7 is arbitrary: points along one ray all project to the same pixel, so only x and y
        // are compared.
        const Vec3 back = camera->WorldToScreenPoint(camera->ScreenPointToRay(pixel).GetPoint(7.0f));
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
    // No field of view is set in this test, so the 30 degrees also pin the default vertical angle
    // to 60.
    EXPECT_NEAR(Vec3::Angle(camera->ScreenPointToRay({640, 720}).direction, t->Forward()), 30.0f, 1e-3f);
}

TEST(Camera, MainIsTheEnabledCameraWithTheLowestDepth) {
    RenderWorld world(RenderBackendKind::Null);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera* a = world.AddCamera({}, {}, "A");
    Camera* b = world.AddCamera({}, {}, "B");
    Camera* c = world.AddCamera({}, {}, "C");
    a->SetDepth(2);
    b->SetDepth(-1);
    c->SetDepth(-1);
    EXPECT_EQ(Camera::GetMain(), b);  // ties go to the one enabled first
    ASSERT_EQ(Camera::All().size(), 3u);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), c);
    // Deactivating the object counts like disabling the component: the camera leaves the list too,
    // which is why only one of the three remains.
    c->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::GetMain(), a);
    EXPECT_EQ(Camera::All().size(), 1u);
}

TEST(Camera, RefusesPlanesAndAnglesThatBreakTheProjection) {
    RenderWorld world(RenderBackendKind::Null);
    LogCapture log;
    Camera* camera = world.AddCamera({});
    camera->SetFieldOfView(500.0f);
    // The angle is clamped below 180, where the tangent of its half grows without bound.
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 179.0f);
    camera->SetNearClipPlane(-1.0f);
    EXPECT_GT(camera->GetNearClipPlane(), 0.0f);
    // Half the current near distance is too close whatever value the rejected -1 left behind.
    camera->SetFarClipPlane(camera->GetNearClipPlane() * 0.5f);
    EXPECT_GT(camera->GetFarClipPlane(), camera->GetNearClipPlane());
    // Three values were out of range but two warnings are expected, so at least one correction is
    // silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// Searches only the root objects of the active scene and returns the first with that name, or
// null. The test below uses the result unchecked, so the names it asks for must be roots of the
// scene.
GameObject* Root(const char* name) {
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->GetName() == name) return go;
    }
    return nullptr;
}

TEST(RenderTypes, SceneFilesPlaceTheRenderComponentsWithTheirFields) {
    LogCapture log;
    RenderWorld world(RenderBackendKind::Null);
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    const Camera* camera = Root("Viewer")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->GetNearClipPlane(), 0.05f);
    EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), 200.0f);
    EXPECT_FLOAT_EQ(camera->GetDepth(), -1.0f);
    EXPECT_EQ(camera->GetCullingMask(), LayerMask::FromLayers({0}));
    EXPECT_EQ(camera->GetClearFlags(), CameraClearFlags::Skybox);
    EXPECT_EQ(camera->GetVolumeMask(), LayerMask::All());
    EXPECT_EQ(Camera::GetMain(), camera);

    const Light* sun = Root("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->GetType(), LightType::Directional);
    EXPECT_EQ(sun->GetShadows(), LightShadows::Hard);
    EXPECT_FLOAT_EQ(sun->GetIntensity(), 1.2f);
    const Light* lamp = Root("Lamp")->GetComponent<Light>();
    EXPECT_EQ(lamp->GetType(), LightType::Spot);
    EXPECT_FLOAT_EQ(lamp->GetSpotAngle(), 45.0f);
    EXPECT_FLOAT_EQ(lamp->GetRange(), 7.5f);
    EXPECT_FLOAT_EQ(lamp->GetIntensity(), 0.0f);  // a negative intensity reads as dark

    const GameObject* ground = Root("Ground");
    EXPECT_EQ(ground->GetComponent<MeshFilter>()->GetSharedMesh(), Primitives::Get(PrimitiveType::Plane));
    const auto* renderer = ground->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetColor(), Color(0.3f, 0.6f, 0.25f, 1.0f));
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_TRUE(renderer->GetReceiveShadows());

    const RenderEnvironment environment = RenderSettings::Current();
    EXPECT_EQ(environment.skyColor, Color(0.2f, 0.4f, 0.9f, 1.0f));
    EXPECT_FALSE(environment.fogEnabled);
}

TEST(RenderTypes, MaterialsCopyUnderANewNameAndRepeatTheLastForExtraSubMeshes) {
    Material original("Paint");
    original.SetColor(Color::Red());
    original.SetFloat("_Glossiness", 0.3f);
    Material copy(original);
    copy.SetName("Paint (Dark)");
    // Changing the copy after it is made shows that it holds its own values: the original must
    // still read 0.3.
    copy.SetFloat("_Glossiness", 0.9f);
    EXPECT_EQ(copy.GetColor(), Color::Red());
    EXPECT_FLOAT_EQ(original.GetFloat("_Glossiness"), 0.3f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Glossiness"), 0.9f);
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());

    RenderWorld world(RenderBackendKind::Null);
    GameObject* go = world.World().CreateObject("Barrel");
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetMaterialForSubMesh(0), nullptr);
    // The materials are locals declared before the world, so they outlive it and the renderer that
    // refers to them.
    renderer->SetSharedMaterials({Ref<Material>(&original), Ref<Material>(&copy)});
    EXPECT_EQ(renderer->GetMaterialForSubMesh(0), &original);
    EXPECT_EQ(renderer->GetMaterialForSubMesh(1), &copy);
    EXPECT_EQ(renderer->GetMaterialForSubMesh(5), &copy);
}

}  // namespace
}  // namespace engine
