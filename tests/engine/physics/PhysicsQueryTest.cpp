/*
 * Checks the scene queries (rays, line segments, sphere casts and sphere overlaps) against small
 * scenes whose answers can be worked out by hand. Each scene lives in a fresh World, and objects
 * are placed on or near the axes so that an expected distance is a position less a half size or a
 * radius. Mesh tests share one four-triangle floor, where a point's x and z tell which triangle
 * and sub-mesh must be reported. Nearly all queries run without a single step: creating, moving,
 * resizing or disabling a collider has to show in the very next query, and two tests near the end
 * check this for objects that have already been simulated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

// Makes a static box: without a Rigidbody, a hit on it reports no body. By default it is a solid
// unit cube on layer 0, so its faces lie 0.5 from the given position.
GameObject* MakeBox(const testing::World& world, const char* name, Vec3 position, Vec3 size = Vec3::One(),
                    int layer = 0, bool trigger = false) {
    GameObject* go = world.CreateObject(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// A 4 x 4 floor at y = 0 in two sub-meshes: x < 0 is sub-mesh 0 (triangles 0, 1), x > 0 is
// sub-mesh 1 (triangles 2, 3). In each square the first triangle is the half with z > x'.
std::unique_ptr<Mesh> TwoPartFloor() {
    auto mesh = std::make_unique<Mesh>("TwoPartFloor");
    // Vertices 2 and 3, at x = 0, belong to both halves. Each triangle is wound so that its normal
    // points up: for 0, 1, 2 the edges (0, 0, 4) and (2, 0, 4) have the cross product (0, 8, 0).
    mesh->SetVertices({{-2, 0, -2}, {-2, 0, 2}, {0, 0, 2}, {0, 0, -2}, {2, 0, 2}, {2, 0, -2}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    // Triangle numbers run on through the sub-meshes, so the first one here is number 2 of the
    // whole mesh, not 0.
    mesh->SetTriangles({3, 2, 4, 3, 4, 5}, 1);
    return mesh;
}

TEST(PhysicsQuery, RayReportsPointNormalDistanceAndCollider) {
    testing::World world;
    GameObject* box = MakeBox(world, "Box", {0, 0, 5});
    RaycastHit hit;
    // The direction has length 3 on purpose. The distance must still come out in world units, 5 -
    // 0.5 = 4.5; measured in lengths of the direction it would be 1.5.
    ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward() * 3.0f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider.Get(), box->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform.Get(), box->GetTransform());
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    // A box has no triangles, which is reported as -1 since 0 is a valid triangle number.
    EXPECT_EQ(hit.triangleIndex, -1);
    // The limit of 4.4 ends the ray 0.1 in front of the box's face.
    EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, 4.4f));
    EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Back(), hit));
}

TEST(PhysicsQuery, ClosestOfSeveralHitsWinsAndInfiniteRaysStayPrecise) {
    testing::World world;
    // The far box is created first, so that returning the first collider made would give the wrong
    // answer.
    MakeBox(world, "Far", {0, 0, 50});
    GameObject* near = MakeBox(world, "Near", {0, 0, 10});
    MakeBox(world, "Ground", {0, -3, 0}, {10, 1, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    // This ray has no distance limit either, yet the hit must be good to a millimetre: the
    // ground's top is at -3 + 0.5 = -2.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Down(), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, -2.5f, 1e-3f);
}

TEST(PhysicsQuery, RayOnTwoPartMeshGivesWholeMeshTriangleAndSubMesh) {
    testing::World world;
    auto mesh = TwoPartFloor();
    GameObject* floor = world.CreateObject("Floor");
    auto* collider = floor->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh.get());

    struct Case {
        Vec3 at;
        int triangle, subMesh;
    };
    const Case cases[] = {
        {{-1.5f, 0, 1.0f}, 0, 0},
        {{-0.5f, 0, -1.0f}, 1, 0},
        {{0.5f, 0, 1.0f}, 2, 1},
        {{1.5f, 0, -1.0f}, 3, 1},
    };
    // In the left square the triangles meet along z = 2x + 2. At x = -1.5 that line is at z = -1,
    // so z = 1 lies above it, in triangle 0; at x = -0.5 it is at z = 1, so z = -1 lies below it,
    // in triangle 1. The right square is the same, shifted by 2 in x.
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.at + Vec3::Up(), Vec3::Down(), hit)) << c.at.x;
        EXPECT_EQ(hit.triangleIndex, c.triangle) << c.at.x << "," << c.at.z;
        EXPECT_EQ(hit.subMeshIndex, c.subMesh) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }

    // Turned a quarter to the right and raised, the floor's x < 0 half lies at z > 0.
    floor->GetTransform()->SetPositionAndRotation({0, 2, 0}, Quat::Euler({0, 90, 0}));
    RaycastHit hit;
    // The turn takes a local (x, z) to (z, -x), so the local point (-1.5, 1) of triangle 0 arrives
    // at (1, 1.5). In the same way (1.5, -1) of triangle 3 arrives at (-1, -1.5) for the second
    // ray.
    ASSERT_TRUE(Physics::Raycast({1.0f, 5, 1.5f}, Vec3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_EQ(hit.subMeshIndex, 0);
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast({-1.0f, 5, -1.5f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.subMeshIndex, 1);
    EXPECT_EQ(hit.triangleIndex, 3);
}

TEST(PhysicsQuery, ScaledAndMirroredMeshesKeepTheirTrianglesWhereTheyAre) {
    struct Case {
        Vec3 scale;
        Vec3 at;  // a point on the scaled floor
        int triangle, subMesh;
    };
    // Dividing the point by the scale gives the place on the unscaled floor, and from there the
    // triangle. With scale 2, x = 3 is local 1.5, and z = -1 puts it in triangle 3; with scale -1,
    // x = 1.5 is local -1.5, and z = 1 puts it in triangle 0.
    const Case cases[] = {
        {{2, 1, 1}, {3.0f, 0, -1.0f}, 3, 1},
        {{2, 1, 1}, {-1.0f, 0, -1.0f}, 1, 0},
        {{-1, 1, 1}, {-1.5f, 0, -1.0f}, 3, 1},  // mirrored: the x > 0 half now lies at x < 0
        {{-1, 1, 1}, {1.5f, 0, 1.0f}, 0, 0},
        {{1, 1, -1}, {1.5f, 0, 1.0f}, 3, 1},
    };
    for (const Case& c : cases) {
        testing::World world;
        auto mesh = TwoPartFloor();
        GameObject* floor = world.CreateObject("Floor");
        floor->GetTransform()->SetLocalScale(c.scale);
        floor->AddComponent<MeshCollider>()->SetSharedMesh(mesh.get());
        RaycastHit hit;
        // A negative scale on one axis reverses the winding of every triangle. The ray from above
        // must hit the floor all the same, so mirrored meshes need their facing put right.
        ASSERT_TRUE(Physics::Raycast(c.at + Vec3::Up(), Vec3::Down(), hit)) << c.at.x << "," << c.at.z;
        EXPECT_EQ(hit.triangleIndex, c.triangle) << c.scale.x << " at " << c.at.x << "," << c.at.z;
        EXPECT_EQ(hit.subMeshIndex, c.subMesh) << c.scale.x << " at " << c.at.x << "," << c.at.z;
    }
    // A mirrored asymmetric mesh is mirrored, not just turned inside out.
    testing::World world;
    auto wedge = std::make_unique<Mesh>("Wedge");
    // The wedge lies wholly at x from 1 to 3, so that its mirror image, at x from -3 to -1, shares
    // no point with it. The symmetric floor could not show this difference.
    wedge->SetVertices({{1, 0, -1}, {1, 0, 1}, {3, 0, 1}});
    wedge->SetTriangles({0, 1, 2});
    GameObject* go = world.CreateObject("Wedge");
    go->GetTransform()->SetLocalScale({-1, 1, 1});
    auto* collider = go->AddComponent<MeshCollider>();
    collider->SetSharedMesh(wedge.get());
    EXPECT_TRUE(Physics::Raycast({-2, 1, 0.5f}, Vec3::Down()));
    // This is where the unmirrored wedge would be. A mesh whose triangles were only flipped over,
    // with the points left in place, would be hit here.
    EXPECT_FALSE(Physics::Raycast({2, 1, 0.5f}, Vec3::Down()));
    // The same two rays again for the convex form, whose hull has to be mirrored as well.
    collider->SetConvex(true);
    EXPECT_TRUE(Physics::Raycast({-2, 1, 0.5f}, Vec3::Down()));
    EXPECT_FALSE(Physics::Raycast({2, 1, 0.5f}, Vec3::Down()));
}

TEST(PhysicsQuery, ConvexMeshIsItsHullAndHasNoTriangle) {
    testing::World world;
    auto mesh = TwoPartFloor();
    GameObject* floor = world.CreateObject("Floor");
    floor->GetTransform()->SetPosition({0, 0, 10});
    auto* collider = floor->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh.get());
    collider->SetConvex(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 3, 10}, Vec3::Down(), hit));
    // The floor's points lie in one plane, so their hull has no thickness of its own. The height
    // is therefore checked to 0.05 only, against 1e-4 for the triangle mesh.
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // The hull is one solid shape that no longer maps to the mesh's triangles, so no index is
    // given even though a mesh was set.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.collider.Get(), collider);
}

TEST(PhysicsQuery, HitTransformIsTheBodysWhenTheColliderHasOne) {
    testing::World world;
    GameObject* prop = world.CreateObject("Prop");
    prop->GetTransform()->SetPosition({0, 0, 5});
    auto* body = prop->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* part = world.CreateObject("Part", prop);
    // The box ends up at (0, 1, 5), one above its body, and covers heights 0.5 to 1.5.
    part->GetTransform()->SetLocalPosition({0, 1, 0});
    auto* box = part->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vec3::Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), box);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    // The collider says which part was hit, the transform which whole object: it is that of the
    // parent carrying the body, not that of the child carrying the box.
    EXPECT_EQ(hit.transform.Get(), prop->GetTransform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The child's own offset from the body counts: no hit at the body's height.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::Forward(), hit, 10.0f));
}

TEST(PhysicsQuery, MasksAndTriggerOptionChooseWhatIsHit) {
    testing::World world;
    GameObject* wall = MakeBox(world, "Wall", {0, 0, 5}, Vec3::One(), 8);
    GameObject* volume = MakeBox(world, "Volume", {0, 0, 3}, Vec3::One(), 0, true);
    // The three boxes stand in a row along the ray at z = 2, 3 and 5. This one comes first, so a
    // mask that lets its layer through always ends here, and one that does not must look past it
    // to the volume or the wall.
    MakeBox(world, "Ignored", {0, 0, 2}, Vec3::One(), LayerMask::IgnoreQueriesLayer);

    using Q = QueryTriggerInteraction;
    struct Case {
        const char* what;
        LayerMask mask;
        Q triggers;
        bool globalHitsTriggers;
        GameObject* expected;
    };
    // The global switch may only count in the rows with UseGlobal. The rows with Ignore and
    // Collide on the default mask set it to the opposite of their own option, so that a query
    // which listened to the switch would name the wrong box.
    const Case cases[] = {
        {"default mask, global hit", LayerMask::DefaultQueries(), Q::UseGlobal, true, volume},
        {"default mask, global ignore", LayerMask::DefaultQueries(), Q::UseGlobal, false, wall},
        {"ignore triggers", LayerMask::DefaultQueries(), Q::Ignore, true, wall},
        {"collide with triggers", LayerMask::DefaultQueries(), Q::Collide, false, volume},
        {"only layer 8", LayerMask::FromLayers({8}), Q::Collide, true, wall},
        {"layer 0 without triggers", LayerMask::FromLayers({0}), Q::Ignore, true, nullptr},
        {"all layers", LayerMask::All(), Q::Collide, true, nullptr /* the ignored box */},
        {"empty mask", LayerMask::Empty(), Q::Collide, true, nullptr},
    };
    for (const Case& c : cases) {
        // Set anew for each row, since the switch is global and keeps the value of the row before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, 100.0f, c.mask, c.triggers);
        // This row holds null like the rows that expect a miss, because the ignored box has no
        // variable of its own. It is told apart by its mask and checked by name.
        if (c.mask == LayerMask::All()) {
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(hit.collider->GetGameObject()->GetName(), "Ignored") << c.what;
        } else if (c.expected) {
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(hit.collider->GetGameObject(), c.expected) << c.what;
        } else {
            EXPECT_FALSE(found) << c.what;
        }
        // The segment to z = 10 reaches beyond the wall's back face at 5.5, so it must agree with
        // the ray of length 100.
        EXPECT_EQ(Physics::Linecast(Vec3::Zero(), {0, 0, 10}, c.mask, c.triggers), found) << c.what;
    }
}

TEST(PhysicsQuery, LinecastCoversOnlyTheSegment) {
    testing::World world;
    GameObject* box = MakeBox(world, "Box", {0, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}));
    // The near face is at 4.5: a segment ending at 4.4 stops 0.1 short, and this one ends 0.1
    // inside. The distance reported is in world units, not a fraction of the segment.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.6f}, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Cast from the far side, the segment meets the back face at 5 + 0.5 = 5.5, and the normal
    // points back towards its start.
    ASSERT_TRUE(Physics::Linecast({0, 0, 9}, {0, 0, 0}, hit));
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
}

TEST(PhysicsQuery, RayStartingInsideASolidShapeDoesNotReportIt) {
    testing::World world;
    MakeBox(world, "Box", {0, 0, 0}, {2, 2, 2});
    GameObject* ball = world.CreateObject("Ball");
    ball->GetTransform()->SetPosition({10, 0, 0});
    ball->AddComponent<SphereCollider>();
    GameObject* pill = world.CreateObject("Pill");
    pill->GetTransform()->SetPosition({20, 0, 0});
    pill->AddComponent<CapsuleCollider>();
    // The box is 100 wide and so spans x from -50 to 50, which puts it behind each of the three
    // shapes. A ray that leaves its shape unreported must therefore end here, instead of finding
    // nothing.
    GameObject* beyond = MakeBox(world, "Beyond", {0, 0, 30}, {100, 10, 1});
    for (float x : {0.0f, 10.0f, 20.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 0, 0}, Vec3::Forward(), hit)) << x;
        EXPECT_EQ(hit.collider->GetGameObject(), beyond) << x;
    }
}

TEST(PhysicsQuery, SphereCastReportsContactAndCentreTravel) {
    testing::World world;
    GameObject* box = MakeBox(world, "Box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, Vec3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider->GetGameObject(), box);
    // The distance is how far the sphere's centre travels, 4.5 - 0.25 = 4.25, while the point is
    // the contact on the box's face at 4.5. The two differ by the radius.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
    // Off the ray's line, the sphere's width still catches the box.
    ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.25f, Vec3::Forward(), hit, 10.0f));
    // The box's side is at x = 0.5. A sphere at 0.7 reaches in to 0.45 and touches it, a ray at
    // 0.7 passes by, and a sphere at 0.8 reaches only to 0.55.
    EXPECT_FALSE(Physics::Raycast({0.7f, 0, 0}, Vec3::Forward(), 10.0f));
    EXPECT_FALSE(Physics::SphereCast({0.8f, 0, 0}, 0.25f, Vec3::Forward(), hit, 10.0f));
    // The limit too is for the centre: after 4.0 the sphere's front is at 4.25, still short of the
    // face at 4.5.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, Vec3::Forward(), hit, 4.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, Vec3::Forward(), hit, 10.0f, LayerMask::FromLayers({3})));
}

TEST(PhysicsQuery, SphereCastOnMeshGivesTriangle) {
    testing::World world;
    auto mesh = TwoPartFloor();
    world.CreateObject("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(mesh.get());
    RaycastHit hit;
    // The sphere comes down about 0.9 from the nearest edge of triangle 3, far more than its
    // radius, so no neighbour can be the one touched. Its centre stops at 0.2, after 2 - 0.2 =
    // 1.8.
    ASSERT_TRUE(Physics::SphereCast({1.5f, 2, -1.0f}, 0.2f, Vec3::Down(), hit, 5.0f));
    EXPECT_NEAR(hit.distance, 1.8f, 1e-2f);
    EXPECT_EQ(hit.triangleIndex, 3);
    EXPECT_EQ(hit.subMeshIndex, 1);
}

TEST(PhysicsQuery, SphereCastStartingInsideAColliderDoesNotReportIt) {
    testing::World world;
    MakeBox(world, "Around", {0, 0, 0}, {2, 2, 2});
    GameObject* ahead = MakeBox(world, "Ahead", {0, 0, 6});
    RaycastHit hit;
    // At the start the sphere lies entirely within the first box, whose faces are 1 away. As with
    // rays, that box is passed over and the next one is reported.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, Vec3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider->GetGameObject(), ahead);
}

TEST(PhysicsQuery, OverlapSphereFindsShapesNotBoundingBoxes) {
    testing::World world;
    GameObject* a = MakeBox(world, "A", {0, 0, 0});
    GameObject* corner = MakeBox(world, "Corner", {1.4f, 1.4f, 1.4f});  // box corner 0.9 * sqrt 3 away
    GameObject* trigger = MakeBox(world, "Trigger", {-1.2f, 0, 0}, Vec3::One(), 0, true);
    GameObject* other = MakeBox(world, "OtherLayer", {0, 0, 1.2f}, Vec3::One(), 9);
    GameObject* ball = world.CreateObject("Ball");
    ball->GetTransform()->SetPosition({0, -1.2f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    MakeBox(world, "Far", {5, 0, 0});

    // Sorted names make the comparison independent of the order in which the query lists its
    // finds, which is not promised.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->GetGameObject()->GetName());
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<Collider*> found;
    // The query's centre is inside A, and the trigger, the box on layer 9 and the ball all begin
    // 0.7 away, within the radius of 0.8.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.8f, found, LayerMask::All(), QueryTriggerInteraction::Collide), 4);
    EXPECT_EQ(names(found), (std::vector<std::string>{"A", "Ball", "OtherLayer", "Trigger"}));
    // The layer mask drops the box on layer 9 and the trigger option drops the volume, each for
    // its own reason.
    Physics::OverlapSphere({0, 0, 0}, 0.8f, found, LayerMask::FromLayers({0}), QueryTriggerInteraction::Ignore);
    EXPECT_EQ(names(found), (std::vector<std::string>{"A", "Ball"}));
    // The sphere's bounding box reaches into the corner box; the sphere itself stops 0.09 short.
    Physics::OverlapSphere({0.5f, 0.5f, 0.5f}, 0.6f, found, LayerMask::FromLayers({0}), QueryTriggerInteraction::Collide);
    EXPECT_EQ(names(found), (std::vector<std::string>{"A"}));
    // The list still holds A from the call before. An overlap replaces the contents instead of
    // adding to them, also when it finds nothing.
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 1.0f, found), 0);
    EXPECT_TRUE(found.empty());
    (void)a;
    (void)corner;
    (void)trigger;
    (void)other;
}

TEST(PhysicsQuery, OverlapSphereReportsEachColliderOfABodyOnce) {
    testing::World world;
    GameObject* prop = world.CreateObject("Prop");
    prop->AddComponent<Rigidbody>()->SetUseGravity(false);
    prop->AddComponent<BoxCollider>();
    GameObject* arm = world.CreateObject("Arm", prop);
    arm->GetTransform()->SetLocalPosition({1, 0, 0});
    arm->AddComponent<SphereCollider>()->SetRadius(0.4f);
    std::vector<Collider*> found;
    // The body's box ends at x = 0.5 and the arm's ball begins at 1 - 0.4 = 0.6. The query covers
    // 0.3 to 0.7 and meets both, and each collider is listed although they share one body.
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0, 0}, 0.2f, found), 2);
    EXPECT_EQ(Physics::OverlapSphere({1.2f, 0, 0}, 0.1f, found), 1);
    EXPECT_EQ(found[0]->GetGameObject(), arm);
}

TEST(PhysicsQuery, QueriesSeeTransformsWrittenThisFrameAndDisabledCollidersVanish) {
    testing::World world;
    GameObject* box = MakeBox(world, "Box", {0, 0, 5});
    // The step puts the box into a running simulation first. After it there is no further step, so
    // each query below has to pick up the change just made by itself.
    world.Step();
    box->GetTransform()->SetPosition({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Forward()));
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, Vec3::Forward()));
    box->GetTransform()->SetLocalScale({1, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, Vec3::Forward(), hit));
    // Scaled by 4, the unit box covers z from 3 to 7.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    box->GetComponent<BoxCollider>()->SetSize({1, 1, 2});
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, Vec3::Forward(), hit));
    // Size and scale multiply: 2 * 4 = 8 long, from z = 1 to 9.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, Vec3::Forward()));
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, Vec3::Forward()));
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, Vec3::Forward()));
}

TEST(PhysicsQuery, DynamicBodyTeleportedByCodeIsFoundAtItsNewPlace) {
    testing::World world;
    GameObject* crate = MakeBox(world, "Crate", {0, 0, 5});
    crate->AddComponent<Rigidbody>()->SetUseGravity(false);
    world.Step();
    crate->GetTransform()->SetPosition({0, 10, 5});
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Forward()));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::Forward()));
    world.Step();
    // The step must carry on from the place written by code and not bring back the pose from
    // before. Without gravity nothing else moves the crate, hence the tight tolerance.
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 10.0f, 1e-4f);
}

TEST(PhysicsQuery, CapsuleAndSphereShapesFollowTheirSizes) {
    testing::World world;
    GameObject* capsule = world.CreateObject("Capsule");
    capsule->GetTransform()->SetPosition({0, 0, 5});
    auto* c = capsule->AddComponent<CapsuleCollider>();
    c->SetRadius(0.5f);
    c->SetHeight(3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 5}, Vec3::Down(), hit));
    // The height includes the round ends, so the top is at 3 / 2 = 1.5.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    // The straight part ends at 1.5 - 0.5 = 1, so at this height the capsule still has its full
    // radius and the ray stops at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 1.0f, 0}, Vec3::Forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    GameObject* sphere = world.CreateObject("Sphere");
    sphere->GetTransform()->SetPosition({10, 0, 0});
    sphere->GetTransform()->SetLocalScale({1, 3, 1});
    auto* s = sphere->AddComponent<SphereCollider>();
    s->SetCenter({0, 1, 0});
    // The object's scale of 3 in y acts on the centre offset, 1 * 3, and on the radius, 0.5 * 3.
    // The bounds below must agree with the ray.
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, Vec3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);  // centre at 3, radius 1.5
    EXPECT_NEAR(s->GetBounds().Max().y, 4.5f, 1e-4f);
}

TEST(PhysicsQuery, BoxBoundsAreInWorldSpace) {
    testing::World world;
    GameObject* go = MakeBox(world, "Box", {1, 2, 3}, {2, 4, 6});
    auto* box = go->GetComponent<BoxCollider>();
    box->SetCenter({0, 1, 0});
    go->GetTransform()->SetRotation(Quat::Euler({0, 90, 0}));
    const Bounds b = box->GetBounds();
    // The centre offset lies along the axis of the turn, so it only raises the box from 2 to 3.
    // The quarter turn swaps the extents in x and z, and the size 2, 4, 6 becomes 6, 4, 2.
    EXPECT_TRUE(Vec3::ApproxEqual(b.center, {1, 3, 3}));
    EXPECT_NEAR(b.Size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 2.0f, 1e-4f);
}

TEST(PhysicsQuery, NothingIsFoundWithoutPhysicsOrWithBadArguments) {
    testing::World world;
    MakeBox(world, "Box", {0, 0, 5});
    RaycastHit hit;
    // Bad arguments count as finding nothing: a direction without length, a negative distance, a
    // cast without radius and, further down, a negative overlap radius, even though that centre
    // lies in the middle of the box.
    EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Zero(), hit));
    EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, -1.0f));
    EXPECT_FALSE(Physics::SphereCast(Vec3::Zero(), 0.0f, Vec3::Forward(), hit));
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, -1.0f, found), 0);
}

}  // namespace
}  // namespace engine
