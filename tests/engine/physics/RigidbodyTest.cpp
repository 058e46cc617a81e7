/*
 * Drives rigid bodies through small simulated worlds and checks how velocity, forces, transforms
 * and colliders affect one another. Each test builds its own world whose frame equals its fixed
 * step, changes a body or its object, steps the world and compares the result with hand-computed
 * motion. Forces and kinematic moves are queued and show only after the next step, while set
 * velocities can be read back at once. Step counts therefore stand for time: 50 steps are one
 * second. Later tests also cast rays to see which body and transform a collider is reported under.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

// Frames of exactly one fixed step, so one Step() is one simulation step of 0.02 s.
constexpr float Dt = 0.02f;

Rigidbody* FloatingBall(const testing::World& world, const char* name, Vec3 position, float mass = 2.0f) {
    GameObject* go = world.CreateObject(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    return body;
}

TEST(Rigidbody, ForceModesChangeVelocityAsDefined) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one step, for 10 N-ish along x on 2 kg
    };
    // With 10 along x, a mass of 2 and a step of 0.02, the expected speeds are 0.1, 0.2, 5 and 10.
    // Force uses both time and mass, Acceleration only time, Impulse only mass, and VelocityChange
    // neither.
    const Case cases[] = {
        {ForceMode::Force, 10.0f * Dt / 2.0f},
        {ForceMode::Acceleration, 10.0f * Dt},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // A fresh world for each mode keeps the speed gained in one case out of the next.
        testing::World world(Dt, Dt);
        Rigidbody* body = FloatingBall(world, "Ball", Vec3::Zero());
        world.Step();
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-6f) << static_cast<int>(c.mode);  // acts at the step
        world.Step();
        EXPECT_NEAR(body->GetVelocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        // A further step with no new force shows that the queued force was used up; had it stayed
        // queued, the speed would double here.
        world.Step();
        EXPECT_NEAR(body->GetVelocity().x, c.expectedVx, 1e-4f) << "applied once, " << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, VelocityMovesTheTransformAndGravityPullsDown) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Ball", Vec3::Zero());
    body->SetVelocity({0, 0, 2});
    // One second at 2 m/s carries the ball 2 m, and the unchanged velocity afterwards shows that
    // linear motion is not damped by default.
    world.Step(50);
    EXPECT_NEAR(body->GetTransform()->GetPosition().z, 2.0f, 1e-3f);
    EXPECT_TRUE(Vec3::ApproxEqual(body->GetVelocity(), {0, 0, 2}));
    body->SetUseGravity(true);
    world.Step(50);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f, 1e-2f);
    // A second of free fall covers about 4.9 m; the looser bound leaves room for how the
    // integrator adds up its steps.
    EXPECT_LT(body->GetTransform()->GetPosition().y, -4.5f);
}

TEST(Rigidbody, RelativeForceAndTorqueUseTheBodysAxes) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Ball", Vec3::Zero());
    body->GetTransform()->SetRotation(Quat::Euler({0, 90, 0}));  // forward is now +x
    world.Step();
    body->AddRelativeForce(Vec3::Forward(), ForceMode::VelocityChange);
    body->AddRelativeTorque(Vec3::Right(), ForceMode::VelocityChange);  // the body's right is -z
    world.Step();
    EXPECT_TRUE(Vec3::ApproxEqual(body->GetVelocity(), {1, 0, 0})) << body->GetVelocity().x;
    const Vec3 w = body->GetAngularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-3f);
    // The spin of 1 about the body's right becomes -1 about world z, then loses one step of
    // angular damping: 0.95 to the power 0.02 is about 0.999.
    EXPECT_NEAR(w.z, -1.0f * std::pow(1.0f - 0.05f, Dt), 2e-3f);
}

TEST(Rigidbody, PositiveSpinAboutUpTurnsRight) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Ball", Vec3::Zero());
    body->SetAngularVelocity({0, 1, 0});
    // Unlike a queued torque, a velocity that is set can be read back before any step.
    EXPECT_TRUE(Vec3::ApproxEqual(body->GetAngularVelocity(), {0, 1, 0}));
    world.Step(10);
    const Vec3 forward = body->GetTransform()->Forward();
    EXPECT_GT(forward.x, 0.15f);
    // Ten steps at 1 rad/s turn the body 0.2 rad, about 11.5 degrees. The tolerance absorbs the
    // small loss to angular damping.
    EXPECT_NEAR(body->GetTransform()->GetEulerAngles().y, 0.2f * 57.2958f, 0.3f);
}

TEST(Rigidbody, ForceAtAPointOffTheCentreAlsoTurns) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Ball", {0, 0, 0}, 1.0f);
    world.Step();
    // Pushing the right side forward turns the body to the left: negative spin about up.
    body->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    world.Step();
    // The push gives the full 1 m/s to a mass of 1 wherever it lands; the offset only adds spin.
    // The arm (0.5, 0, 0) crossed with (0, 0, 1) is (0, -0.5, 0), hence the negative y checked
    // next.
    EXPECT_NEAR(body->GetVelocity().z, 1.0f, 1e-4f);
    EXPECT_LT(body->GetAngularVelocity().y, -0.1f);
    EXPECT_NEAR(body->GetAngularVelocity().x, 0.0f, 1e-4f);
}

TEST(Rigidbody, AngularSpeedIsCappedByTheMaximum) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Ball", Vec3::Zero());
    world.Step();
    body->AddTorque({0, 0, 1000}, ForceMode::VelocityChange);
    world.Step();
    // Capped to 7 before the step; the step's angular damping takes a little more.
    EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), 7.0f, 0.01f);
    EXPECT_LE(body->GetAngularVelocity().Magnitude(), 7.0f);
    // The cap belongs to the body and can be raised at run time. The same torque now adds nearly
    // its full 1000 to the spin left from before.
    body->SetMaxAngularVelocity(10000.0f);
    body->AddTorque({0, 0, 1000}, ForceMode::VelocityChange);
    world.Step();
    EXPECT_GT(body->GetAngularVelocity().Magnitude(), 900.0f);
}

TEST(Rigidbody, ExplosionForceFallsOffWithDistanceAndLifts) {
    struct Case {
        Vec3 bodyAt;
        float upwards;
        float expectedSpeed;  // impulse 10 on 1 kg: 10 * (1 - distance to the surface / radius)
        bool lifted;
    };
    // Distances run to the ball's near surface, 0.5 short of its centre. At x = 2.5 that is 2 of 5
    // m, so the speed is 10 * 0.6 = 6; at 4.5 it is 4 of 5 m, giving 2; at 6 the surface is 5.5 m
    // away, beyond the radius, and nothing happens.
    const Case cases[] = {
        {{2.5f, 0, 0}, 0.0f, 10.0f * (1.0f - 2.0f / 5.0f), false},
        {{4.5f, 0, 0}, 0.0f, 10.0f * (1.0f - 4.0f / 5.0f), false},
        {{6.0f, 0, 0}, 0.0f, 0.0f, false},
        {{2.5f, 0, 0}, 2.0f, 10.0f * (1.0f - 2.0f / 5.0f), true},
    };
    for (const Case& c : cases) {
        testing::World world(Dt, Dt);
        Rigidbody* body = FloatingBall(world, "Ball", c.bodyAt, 1.0f);
        world.Step();
        body->AddExplosionForce(10.0f, Vec3::Zero(), 5.0f, c.upwards, ForceMode::Impulse);
        world.Step();
        const Vec3 v = body->GetVelocity();
        EXPECT_NEAR(v.Magnitude(), c.expectedSpeed, 1e-3f) << c.bodyAt.x;
        if (c.expectedSpeed > 0.0f) {
            EXPECT_GT(v.x, 0.0f);
        }
        if (c.lifted) {
            // The upward setting acts as if the blast sat 2 m lower, so the push points along
            // (2.5, 2) and y / x is 0.8. Only the direction changes: the expected speed is the
            // same 6 as without lift.
            EXPECT_NEAR(v.y / v.x, 2.0f / 2.5f, 1e-3f);
        } else {
            EXPECT_NEAR(v.y, 0.0f, 1e-5f);
        }
    }
}

TEST(Rigidbody, MassDecidesTheImpulseResponseAndCanChangeEveryFrame) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Ball", Vec3::Zero(), 4.0f);
    world.Step();
    body->AddForce({8, 0, 0}, ForceMode::Impulse);
    world.Step();
    EXPECT_NEAR(body->GetVelocity().x, 2.0f, 1e-4f);
    // A new mass leaves the velocity alone rather than the momentum: the ball keeps its 2 m/s, and
    // the second impulse adds 8 / 8 = 1.
    body->SetMass(8.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 8.0f);
    body->AddForce({8, 0, 0}, ForceMode::Impulse);
    world.Step();
    EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-4f);
}

TEST(Rigidbody, KinematicBodyIgnoresGravityAndForcesAndPushesDynamicOnes) {
    testing::World world(Dt, Dt);
    GameObject* pusher = world.CreateObject("Pusher");
    pusher->AddComponent<BoxCollider>();
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Rigidbody* ball = FloatingBall(world, "Ball", {0, 0, 1.6f}, 1.0f);
    world.Step(10);
    // Gravity is still on for the pusher, so the first ten steps test that and the next ten this
    // force. It must be dropped, not saved up: released once the body turns dynamic, it would
    // throw the pusher upwards and fail the fall check at the end.
    kinematic->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    world.Step(10);
    EXPECT_TRUE(Vec3::ApproxEqual(pusher->GetTransform()->GetPosition(), Vec3::Zero()));
    // Moved by code a little each step, it shoves the ball ahead of it.
    for (int i = 1; i <= 30; ++i) {
        // Each step moves the box 0.05 m, which is 2.5 m/s. Its front face starts at 0.5 and the
        // ball's near side at 1.1, so they meet after about 12 of the 30 steps.
        pusher->GetTransform()->SetPosition({0, 0, 0.05f * static_cast<float>(i)});
        world.Step();
    }
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().z, 1.5f, 1e-5f);
    EXPECT_GT(ball->GetTransform()->GetPosition().z, 2.0f);
    EXPECT_GT(ball->GetVelocity().z, 0.5f);

    // Made dynamic, with a force in the same frame, it falls and takes the force; the speed at
    // which code moved it is not carried over.
    kinematic->SetIsKinematic(false);
    kinematic->SetUseGravity(true);
    kinematic->AddForce({0, 0, -3}, ForceMode::VelocityChange);
    world.Step(25);
    EXPECT_LT(pusher->GetTransform()->GetPosition().y, -1.0f);
    // From z = 1.5, half a second at -3 m/s ends at 0. Had the 2.5 m/s of the scripted movement
    // carried over, the box would end near 1.25.
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().z, 0.0f, 0.05f);
}

TEST(Rigidbody, MovePositionCarriesAKinematicBodyAtTheNextStep) {
    testing::World world(Dt, Dt);
    GameObject* lift = world.CreateObject("Lift");
    lift->AddComponent<BoxCollider>();
    auto* body = lift->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    world.Step();
    body->MovePosition({0, 1, 0});
    body->MoveRotation(Quat::Euler({0, 30, 0}));
    // The move is only a request until the step runs, so the transform must still show the old
    // place.
    EXPECT_TRUE(Vec3::ApproxEqual(lift->GetTransform()->GetPosition(), Vec3::Zero()));
    world.Step();
    EXPECT_TRUE(Vec3::ApproxEqual(lift->GetTransform()->GetPosition(), {0, 1, 0}));
    EXPECT_NEAR(lift->GetTransform()->GetEulerAngles().y, 30.0f, 1e-3f);
}

TEST(Rigidbody, DeactivationClearsMotionForPooledObjects) {
    testing::World world(Dt, Dt);
    Rigidbody* body = FloatingBall(world, "Casing", Vec3::Zero());
    body->SetVelocity({5, 0, 0});
    body->SetAngularVelocity({0, 3, 0});
    world.Step(5);
    // Left pending on purpose: the object is switched off before a step can use this force, so
    // deactivation has to discard queued forces as well as the current velocities.
    body->AddForce({0, 50, 0}, ForceMode::VelocityChange);
    body->GetGameObject()->SetActive(false);
    EXPECT_TRUE(body->GetVelocity().IsZero());
    // The casing drifted about 0.5 m in the five steps, so it is put back to let the last check
    // detect any motion that survived.
    body->GetTransform()->SetPosition({0, 0, 0});
    body->GetGameObject()->SetActive(true);
    world.Step(5);
    EXPECT_TRUE(body->GetVelocity().IsZero());
    EXPECT_TRUE(body->GetAngularVelocity().IsZero());
    EXPECT_TRUE(Vec3::ApproxEqual(body->GetTransform()->GetPosition(), Vec3::Zero()));
}

// Each change touches the physics side of the body in the same frame in which code moves its
// transform. The moved transform has to win over the position physics held from the earlier steps.
TEST(Rigidbody, ABodyMovedByCodeInTheFrameItChangesShapeOrKindStaysWhereCodePutIt) {
    enum class Change { MadeDynamic, ColliderResized, ColliderAdded };
    for (Change change : {Change::MadeDynamic, Change::ColliderResized, Change::ColliderAdded}) {
        testing::World world(Dt, Dt);
        GameObject* crate = world.CreateObject("Crate");
        crate->AddComponent<BoxCollider>();
        auto* body = crate->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        // Only the MadeDynamic case starts kinematic; the other two change the shape of a body
        // that is dynamic throughout.
        body->SetIsKinematic(change == Change::MadeDynamic);
        world.Step(3);
        crate->GetTransform()->SetPosition({5, 0, 0});
        switch (change) {
            case Change::MadeDynamic: body->SetIsKinematic(false); break;
            case Change::ColliderResized: crate->GetComponent<BoxCollider>()->SetSize({2, 2, 2}); break;
            case Change::ColliderAdded: world.CreateObject("Lid", crate)->AddComponent<SphereCollider>(); break;
        }
        const int c = static_cast<int>(change);
        RaycastHit hit;
        // No step has run since the move, so this also shows that a ray cast sees transform and
        // collider changes at once. The second ray checks that nothing was left at the old place.
        ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vec3::Down(), hit)) << c;
        EXPECT_EQ(hit.rigidbody.Get(), body) << c;
        EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec3::Down(), hit)) << c;
        // Stepping on would expose a stale position being written back to the transform.
        world.Step(2);
        EXPECT_NEAR(crate->GetTransform()->GetPosition().x, 5.0f, 1e-4f) << c;
    }
}

TEST(Rigidbody, ColliderOnAChildMovesWithTheBody) {
    testing::World world(Dt, Dt);
    GameObject* root = world.CreateObject("Crate");
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* child = world.CreateObject("Lid", root);
    child->GetTransform()->SetLocalPosition({0, 1, 0});
    child->AddComponent<BoxCollider>();
    body->SetVelocity({0, 0, 1});
    world.Step(50);
    EXPECT_NEAR(child->GetTransform()->GetPosition().z, 1.0f, 1e-3f);
    RaycastHit hit;
    // The root has no collider of its own, so the ray can only meet the child's box. Its centre
    // has reached z = 1 and its near face is at 0.5, yet the hit names the body on the root.
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, Vec3::Forward(), hit));
    EXPECT_NEAR(hit.point.z, 0.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody.Get(), body);
}

TEST(Rigidbody, BodyAddedOrRemovedLaterTakesOrReleasesExistingColliders) {
    testing::World world(Dt, Dt);
    GameObject* crate = world.CreateObject("Crate");
    crate->GetTransform()->SetPosition({0, 5, 0});
    crate->AddComponent<BoxCollider>();
    world.Step(5);
    // Without a body the collider is static, so gravity does not move it.
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 5.0f, 1e-6f);

    auto* body = crate->AddComponent<Rigidbody>();
    world.Step(25);
    const float fallen = crate->GetTransform()->GetPosition().y;
    EXPECT_LT(fallen, 4.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), body);

    // A collider added below the falling body joins it.
    GameObject* handle = world.CreateObject("Handle", crate);
    // Two metres aside keeps the handle clear of the crate's own box, so a ray down at x = 2 can
    // meet nothing but the handle.
    handle->GetTransform()->SetLocalPosition({2, 0, 0});
    auto* handleBox = handle->AddComponent<BoxCollider>();
    world.Step();
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider.Get(), handleBox);
    // A hit reports the transform of the body that owns the collider, and the collider's own
    // transform only when there is no body, as the end of this test shows.
    EXPECT_EQ(hit.transform.Get(), crate->GetTransform());

    // Removing the body leaves both colliders in the world as static ones, standing where the fall
    // had brought them.
    Object::DestroyImmediate(body);
    const float stopped = crate->GetTransform()->GetPosition().y;
    world.Step(10);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, stopped, 1e-6f);
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_EQ(hit.transform.Get(), handle->GetTransform());
}

// The world hears of a new parent through the collider's transform: nothing polls for it.
TEST(Rigidbody, AColliderGivenANewParentJoinsOrLeavesABody) {
    testing::World world(Dt, Dt);
    GameObject* cart = world.CreateObject("Cart");
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* crate = world.CreateObject("Crate");
    crate->GetTransform()->SetPosition({5, 0, 0});
    crate->AddComponent<BoxCollider>();
    world.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);

    // The crate keeps its world position under the new parent, which is why the later rays still
    // look for it at x = 5.
    crate->GetTransform()->SetParent(cart->GetTransform());
    body->SetVelocity({0, 0, 1});
    world.Step(50);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().z, 1.0f, 1e-2f);
    ASSERT_TRUE(Physics::Raycast({5, 10, 1}, Vec3::Down(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_EQ(hit.transform.Get(), cart->GetTransform());

    // Once detached, the crate stays where it was let go while the cart travels on for another
    // second, about 1 m further.
    crate->GetTransform()->SetParent(nullptr);
    const float left = crate->GetTransform()->GetPosition().z;
    world.Step(50);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().z, left, 1e-6f);
    EXPECT_GT(cart->GetTransform()->GetPosition().z, left + 0.5f);
    ASSERT_TRUE(Physics::Raycast({5, 10, left}, Vec3::Down(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_EQ(hit.transform.Get(), crate->GetTransform());
}

}  // namespace
}  // namespace engine
