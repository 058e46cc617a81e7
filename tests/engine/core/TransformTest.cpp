/*
 * Checks how transforms convert between local and world space and how the hierarchy behaves when
 * it is rearranged. Most tests start from Rig, whose parent is moved, turned and scaled at once,
 * so a conversion that forgets a part or applies the parts in the wrong order gives a visibly
 * different number. The rest build plain objects in a World, which owns them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::testing::World;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

struct Rig {
    // Declared first because the initialisers below create their objects in it, and the child's
    // initialiser in turn needs the parent.
    World world;
    Transform* parent = world.CreateObject("Parent")->GetTransform();
    Transform* child = world.CreateObject("Child", parent->GetGameObject())->GetTransform();
    Rig() {
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quat::Euler(0, 90, 0));  // forward turns to +X
        parent->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
};

}  // namespace

TEST(Transform, DirectionVectorAndPointDifferUnderAScaledParent) {
    Rig r;
    Vec3 v{0, 0, 2};
    // Direction rotates only, keeping length 2. Vector also scales, 2 * 0.5 = 1. Point then adds
    // the parent's position, 10 + 1 = 11.
    ExpectNear(r.parent->TransformDirection(v), {2, 0, 0});
    ExpectNear(r.parent->TransformVector(v), {1, 0, 0});
    ExpectNear(r.parent->TransformPoint(v), {11, 0, 0});
    ExpectNear(r.parent->InverseTransformDirection({2, 0, 0}), v);
    ExpectNear(r.parent->InverseTransformVector({1, 0, 0}), v);
    ExpectNear(r.parent->InverseTransformPoint({11, 0, 0}), v);
}

TEST(Transform, ChildFollowsParentAndWorldWritesConvertToLocal) {
    Rig r;
    r.child->SetLocalPosition({0, 0, 4});
    // Four local units along Z become 4 * 0.5 = 2 along world X, added to the parent's 10.
    ExpectNear(r.child->GetPosition(), {12, 0, 0});
    ExpectNear(r.child->Forward(), {1, 0, 0});
    ExpectNear(r.child->GetLossyScale(), {0.5f, 0.5f, 0.5f});

    r.child->SetPosition({10, 3, 0});
    // The world offset of 3 is divided by the parent's scale of 0.5, so 6 is stored. With the
    // parent at the origin, the same 6 reads back as 3.
    ExpectNear(r.child->GetLocalPosition(), {0, 6, 0});
    r.parent->SetPosition({0, 0, 0});
    ExpectNear(r.child->GetPosition(), {0, 3, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementOrLocalValues) {
    Rig r;
    Transform* loose = r.world.CreateObject("Loose")->GetTransform();
    loose->SetPosition({12, 1, 0});
    loose->SetRotation(Quat::Euler(0, 90, 0));

    loose->SetParent(r.parent, true);
    ExpectNear(loose->GetPosition(), {12, 1, 0});
    // The world offset from the parent is (2, 1, 0). World X is the parent's Z, and dividing by
    // 0.5 gives 4 along Z and 2 along Y. The local scale doubles to cancel the parent's half.
    ExpectNear(loose->GetLocalPosition(), {0, 2, 4});
    ExpectNear(loose->GetLocalScale(), {2, 2, 2});
    EXPECT_TRUE(Quat::ApproxEqual(loose->GetLocalRotation(), Quat::Identity()));

    loose->SetParent(nullptr, false);
    // Local values kept, now relative to the world.
    ExpectNear(loose->GetPosition(), {0, 2, 4});
    EXPECT_EQ(loose->GetParent(), nullptr);
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
    Rig r;
    engine::LogCapture log;
    // Accepting this would close a loop in the hierarchy, and a walk up to the root would never
    // end. The parent stays a root object and an error is logged.
    r.parent->SetParent(r.child);
    EXPECT_EQ(r.parent->GetParent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "descendants"));
}

TEST(Transform, SiblingOrderFindAndRoot) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* b = world.CreateObject("B", root);
    GameObject* deep = world.CreateObject("Muzzle", b);
    Transform* t = root->GetTransform();
    EXPECT_EQ(t->GetChild(0)->GetGameObject(), a);
    // Moving B to the front pushes A from index 0 to 1.
    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(t->GetChild(0)->GetGameObject(), b);
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1u);
    a->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(t->GetChild(0)->GetGameObject(), a);
    // A slash descends one level per name; a bare name is not searched for in deeper levels.
    EXPECT_EQ(t->Find("B/Muzzle"), deep->GetTransform());
    EXPECT_EQ(t->Find("Muzzle"), nullptr) << "Find looks at direct children";
    EXPECT_EQ(t->Find("Nope"), nullptr);
    EXPECT_EQ(deep->GetTransform()->GetRoot(), t);
    EXPECT_TRUE(deep->GetTransform()->IsChildOf(t));
}

TEST(Transform, LocalEulerRoundTripIsStableNearZero) {
    World world;
    Transform* t = world.CreateObject("Spun")->GetTransform();
    // Adding small offsets to read-back angles every frame, as the spring offsets do.
    Vec3 euler{0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        // Starts with the negative offset, so the angle dips below zero and reads back as about
        // 359.7 on every other pass.
        float delta = (i % 2 == 0) ? -0.3f : 0.3f;
        Vec3 readBack = t->GetLocalEulerAngles();
        EXPECT_GE(readBack.x, 0.0f);
        EXPECT_LT(readBack.x, 360.0f);
        t->SetLocalEulerAngles(readBack + Vec3{delta, delta, 0});
        euler += Vec3{delta, delta, 0};
    }
    Vec3 back = t->GetLocalEulerAngles();
    // The reading may be just under 360 while the running sum is near 0, so it is brought into the
    // signed range before comparing.
    EXPECT_NEAR(engine::Mathf::NormalizeAngle180(back.x), euler.x, 1e-2f);
    EXPECT_NEAR(engine::Mathf::NormalizeAngle180(back.y), euler.y, 1e-2f);
}

TEST(Transform, ChangeCountTracksOwnAndAncestorWrites) {
    Rig r;
    uint32_t before = r.child->GetChangeCount();
    // The child was not written itself, yet its world placement changed, so its count has to rise.
    // The reverse does not hold: writing the child leaves the parent's count alone.
    r.parent->SetLocalPosition({1, 2, 3});
    EXPECT_GT(r.child->GetChangeCount(), before);
    before = r.parent->GetChangeCount();
    r.child->SetLocalPosition({1, 1, 1});
    EXPECT_EQ(r.parent->GetChangeCount(), before);
}
