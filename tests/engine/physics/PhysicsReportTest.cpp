/*
 * Checks which trigger and collision reports reach an object's hooks, how often and with what
 * contents. Recorders attached to the objects turn each report into a line such as
 * "Ball.Enter(Volume)" in a log shared by the whole scene, and the tests compare those lines after
 * stepping the world. The log is declared before the World in each test, so it outlives the
 * recorders that hold a pointer to it. The later tests end a pair from inside a report and then
 * check that no receiver is left with an exit it had no enter for, or an enter that comes after
 * the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

// What the recorders of one scene heard, in order of delivery. The collisions list gets an entry
// for collision lines only, so its indices match those of the lines just as long as no trigger
// line is among them.
struct ReportLog {
    std::vector<std::string> lines;
    std::vector<CollisionInfo> collisions;
    std::vector<float> times;
    // Counts whole lines that match exactly, receiver and other side included.
    size_t Count(const std::string& line) const { return static_cast<size_t>(std::count(lines.begin(), lines.end(), line)); }
};

// Writes "Self.Enter(Other)", "Self.Exit(Other)" and "Self.Collision(Other)".
class ReportRecorder final : public Behaviour {
public:
    // The log is borrowed, not owned, and must live at least as long as the recorder.
    explicit ReportRecorder(ReportLog* log) : m_Log(log) {}

protected:
    void OnTriggerEnter(Collider* other) override { Add("Enter", other); }
    void OnTriggerExit(Collider* other) override { Add("Exit", other); }
    void OnCollisionEnter(const CollisionInfo& collision) override {
        // Each collision adds one line and one entry together, which lets a test use the line to
        // find out who received the entry at the same index.
        Add("Collision", collision.collider.Get());
        m_Log->collisions.push_back(collision);
    }

private:
    // The name before the dot is that of the object the recorder sits on, which need not be the
    // object whose collider took part. A null collider is written as "none".
    void Add(const char* what, Collider* other) {
        m_Log->lines.push_back(GetGameObject()->GetName() + "." + what + "(" +
                               (other ? other->GetGameObject()->GetName() : std::string("none")) + ")");
    }
    ReportLog* m_Log;
};

// Without a Rigidbody the box is static. The log may be null for an object whose own reports are
// of no interest; no recorder is added then.
GameObject* StaticBox(const testing::World& world, const char* name, Vec3 position, Vec3 size, bool trigger,
                      ReportLog* log) {
    GameObject* go = world.CreateObject(name);
    go->GetTransform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    if (log) go->AddComponent<ReportRecorder>(log);
    return go;
}

// A dynamic ball that falls unless its gravity is switched off. As above, a null log leaves out
// the recorder.
GameObject* Ball(const testing::World& world, const char* name, Vec3 position, ReportLog* log, float radius = 0.25f) {
    GameObject* go = world.CreateObject(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    go->AddComponent<Rigidbody>();
    if (log) go->AddComponent<ReportRecorder>(log);
    return go;
}

TEST(PhysicsReport, FallingBodyEntersAndLeavesAStaticTriggerThenHitsTheGround) {
    ReportLog log;
    testing::World world;
    StaticBox(world, "Volume", {0, 3, 0}, {2, 1, 2}, true, &log);
    StaticBox(world, "Ground", {0, -0.5f, 0}, {10, 1, 10}, false, &log);
    Ball(world, "Ball", {0, 6, 0}, &log);
    // The ball has 5.75 to fall before it touches the ground, which takes about 1.1 seconds, so
    // two seconds cover the enter, the exit and the landing.
    world.StepSeconds(2.0f);
    // Both sides of each pair hear it; the order of the two sides within a pair is not promised.
    ASSERT_EQ(log.lines.size(), 6u);
    // Takes the two lines that start at i and sorts them, so that either order within a pair
    // passes while the order of the three events is still checked.
    auto pairOf = [&](size_t i) {
        std::vector<std::string> two = {log.lines[i], log.lines[i + 1]};
        std::sort(two.begin(), two.end());
        return two;
    };
    EXPECT_EQ(pairOf(0), (std::vector<std::string>{"Ball.Enter(Volume)", "Volume.Enter(Ball)"}));
    EXPECT_EQ(pairOf(2), (std::vector<std::string>{"Ball.Exit(Volume)", "Volume.Exit(Ball)"}));
    EXPECT_EQ(pairOf(4), (std::vector<std::string>{"Ball.Collision(Ground)", "Ground.Collision(Ball)"}));
}

TEST(PhysicsReport, TriggerEnterNeedsShapesToTouchNotBoundingBoxes) {
    ReportLog log;
    testing::World world;
    // Turned 45 degrees, the box is a diamond |x| + |z| <= 1.41 whose bounding box is a square of
    // the same reach; (1, 1) lies inside the square, 0.41 outside the diamond.
    GameObject* volume = StaticBox(world, "Volume", {0, 2, 0}, {2, 2, 2}, true, &log);
    volume->GetTransform()->SetRotation(Quat::Euler({0, 45, 0}));
    // With a radius of 0.1 this ball stays clear of the slanted side by about 0.3 but passes
    // through the bounding box. The other one, at 0.6 + 0.6 = 1.2, is within 1.41 and falls
    // through the volume itself.
    Ball(world, "Outside", {1.0f, 5, 1.0f}, &log, 0.1f);
    Ball(world, "Inside", {0.6f, 5, 0.6f}, &log, 0.1f);
    world.StepSeconds(1.5f);
    EXPECT_EQ(log.Count("Volume.Enter(Inside)"), 1u);
    EXPECT_EQ(log.Count("Volume.Exit(Inside)"), 1u);
    EXPECT_EQ(log.Count("Volume.Enter(Outside)"), 0u);
}

TEST(PhysicsReport, DisablingOrDestroyingInsideATriggerReportsTheExitAtOnce) {
    ReportLog log;
    testing::World world;
    StaticBox(world, "Volume", {0, 0, 0}, {4, 4, 4}, true, &log);
    GameObject* a = Ball(world, "A", {-1, 0, 0}, nullptr);
    GameObject* b = Ball(world, "B", {1, 0, 0}, nullptr);
    GameObject* c = Ball(world, "C", {0, 1, 0}, nullptr);
    // Weightless balls stay where they are, so the exits below come from the disabling, the
    // destruction and the deactivation alone. The balls are also too far apart to touch.
    for (GameObject* go : {a, b, c}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
    world.Step(2);
    ASSERT_EQ(log.lines, (std::vector<std::string>{"Volume.Enter(A)", "Volume.Enter(B)", "Volume.Enter(C)"}));

    log.lines.clear();
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    // There is no step between the call and the check: the exit has to be delivered from within
    // SetEnabled itself.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Volume.Exit(A)"}));
    Object::Destroy(b);
    // Destroy is given a step to take effect. The deactivation after it is checked without one,
    // like the disabling above.
    world.Step();
    c->SetActive(false);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Volume.Exit(A)", "Volume.Exit(B)", "Volume.Exit(C)"}));

    log.lines.clear();
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    c->SetActive(true);
    world.Step(2);
    // Coming back inside the volume counts as a new enter, once for each, though neither ball has
    // moved. The destroyed one does not return.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Volume.Enter(A)", "Volume.Enter(C)"}));
}

TEST(PhysicsReport, KinematicBodyMovedByCodeEntersTrigger) {
    ReportLog log;
    testing::World world;
    StaticBox(world, "Volume", {0, 0, 5}, {1, 1, 1}, true, &log);
    GameObject* door = StaticBox(world, "Door", {0, 0, 0}, {1, 1, 1}, false, nullptr);
    door->AddComponent<Rigidbody>()->SetIsKinematic(true);
    world.Step(2);
    EXPECT_TRUE(log.lines.empty());
    // Written straight to the transform, the door now covers z from 4.3 to 5.3 and overlaps the
    // volume, which begins at 4.5. A kinematic body placed by code must be noticed just like one
    // that falls in.
    door->GetTransform()->SetPosition({0, 0, 4.8f});
    world.Step(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Volume.Enter(Door)"}));
}

TEST(PhysicsReport, TriggerCarriedByABodyMeetsStaticColliders) {
    ReportLog log;
    testing::World world;
    StaticBox(world, "Floor", {0, -0.5f, 0}, {10, 1, 10}, false, nullptr);
    GameObject* pickup = Ball(world, "Pickup", {0, 0.6f, 0}, &log, 0.5f);
    // The zone is a child without a recorder or a body of its own. Its reports arrive at the
    // parent, which has the body, and so appear under the name "Pickup".
    GameObject* zone = world.CreateObject("Zone", pickup);
    zone->AddComponent<SphereCollider>()->SetRadius(1.0f);
    zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
    world.StepSeconds(0.5f);
    // The pickup object hears its own trigger's report, the floor is not a body: only the enter.
    EXPECT_EQ(log.Count("Pickup.Enter(Floor)"), 1u);
    // The solid ball and the trigger around it meet the same floor, and each brings its own kind
    // of report, once.
    EXPECT_EQ(log.Count("Pickup.Collision(Floor)"), 1u);
    // The zone encloses the ball at all times, but both belong to one body, and colliders of one
    // body do not report each other.
    EXPECT_EQ(log.Count("Pickup.Enter(Pickup)"), 0u);
}

TEST(PhysicsReport, CollisionCarriesTheOtherColliderAndTheImpactVelocity) {
    ReportLog log;
    testing::World world;
    GameObject* ground = StaticBox(world, "Ground", {0, -0.5f, 0}, {10, 1, 10}, false, nullptr);
    // Dropped from 5 m above contact: about sqrt(2 g h) = 9.9 m/s at impact.
    GameObject* ball = Ball(world, "Ball", {0, 5.25f, 0}, &log);
    world.StepSeconds(1.5f);
    // A single report in the whole time: lying on the ground afterwards does not bring more.
    ASSERT_EQ(log.collisions.size(), 1u);
    const CollisionInfo& c = log.collisions[0];
    EXPECT_EQ(c.collider.Get(), ground->GetComponent<BoxCollider>());
    // The ground has no Rigidbody, so only the collider tells what was hit.
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    EXPECT_NEAR(c.relativeVelocity.Magnitude(), 9.9f, 0.4f);
    EXPECT_GT(c.relativeVelocity.y, 0.0f);  // the ground comes up at the ball
    ASSERT_GE(c.GetContactCount(), 1);
    // The normal points from the other collider towards the receiver, here up from the ground to
    // the ball.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-2f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.25f, 0.05f);
}

TEST(PhysicsReport, TwoBodiesSeeEachOthersBodyAndOppositeRelativeVelocities) {
    ReportLog log;
    testing::World world;
    GameObject* a = Ball(world, "A", {-2, 0, 0}, &log);
    GameObject* b = Ball(world, "B", {2, 0, 0}, &log);
    for (GameObject* go : {a, b}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
    a->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    b->GetComponent<Rigidbody>()->SetVelocity({-1, 0, 0});
    // The surfaces are 4 - 2 * 0.25 = 3.5 apart and close at 3 + 1 = 4 per second, so they meet
    // after about 0.9 seconds.
    world.StepSeconds(1.5f);
    ASSERT_EQ(log.collisions.size(), 2u);
    for (const CollisionInfo& c : log.collisions) {
        ASSERT_NE(c.rigidbody.Get(), nullptr);
        EXPECT_NEAR(c.relativeVelocity.Magnitude(), 4.0f, 0.05f);
    }
    // A reports B's velocity relative to its own: B comes at it along -x.
    const bool aFirst = log.lines[0] == "A.Collision(B)";
    const CollisionInfo& forA = log.collisions[aFirst ? 0 : 1];
    EXPECT_EQ(forA.rigidbody.Get(), b->GetComponent<Rigidbody>());
    // B's velocity less A's own: -1 - 3 = -4. B's entry has the same size and the opposite sign.
    EXPECT_NEAR(forA.relativeVelocity.x, -4.0f, 0.05f);
}

TEST(PhysicsReport, IgnoredPairsAndLayersDoNotTouch) {
    ReportLog log;
    testing::World world;
    GameObject* floor = StaticBox(world, "Floor", {0, -0.5f, 0}, {10, 1, 10}, false, nullptr);
    GameObject* layerFloor = StaticBox(world, "LayerFloor", {10, -0.5f, 0}, {10, 1, 10}, false, nullptr);
    layerFloor->SetLayer(9);
    GameObject* ghost = Ball(world, "Ghost", {0, 1, 0}, &log);
    GameObject* sinker = Ball(world, "Sinker", {10, 1, 0}, &log);
    sinker->SetLayer(10);
    // Lands on the very floor the ghost falls through, which shows that only the one pair is
    // ignored and not the floor as a whole.
    GameObject* lander = Ball(world, "Lander", {3, 1, 0}, &log);
    Physics::IgnoreCollision(ghost->GetComponent<Collider>(), floor->GetComponent<Collider>());
    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the two colliders swapped, and below with the two layers swapped: an ignored pair
    // has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor->GetComponent<Collider>(), ghost->GetComponent<Collider>()));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    world.StepSeconds(1.0f);
    // Falling freely for a second takes a ball from 1 down to about -3.9, far below the floor.
    EXPECT_LT(ghost->GetTransform()->GetPosition().y, -1.0f);
    EXPECT_LT(sinker->GetTransform()->GetPosition().y, -1.0f);
    EXPECT_NEAR(lander->GetTransform()->GetPosition().y, 0.25f, 0.05f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Lander.Collision(Floor)"}));

    // Undone, the pair touches again (the ball is lifted back above the floor).
    Physics::IgnoreCollision(ghost->GetComponent<Collider>(), floor->GetComponent<Collider>(), false);
    ghost->GetTransform()->SetPosition({0, 1, 0});
    // After a second of falling the ghost had about 9.8 m/s. Clearing it lets the second drop
    // start from rest like the first.
    ghost->GetComponent<Rigidbody>()->SetVelocity(Vec3::Zero());
    world.StepSeconds(1.0f);
    EXPECT_NEAR(ghost->GetTransform()->GetPosition().y, 0.25f, 0.05f);
}

TEST(PhysicsReport, ADestroyInsideAReportHookStopsFurtherReportsToIt) {
    ReportLog log;
    testing::World world;
    StaticBox(world, "Volume", {0, 0, 0}, {4, 4, 4}, true, &log);
    GameObject* a = Ball(world, "A", {0, 0, 0}, &log);
    a->GetComponent<Rigidbody>()->SetUseGravity(false);

    class DestroyOnEnter final : public Behaviour {
    protected:
        // Removes the other object on the spot, while the reports of that step are still being
        // delivered.
        void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->GetGameObject()); }
    };
    a->AddComponent<DestroyOnEnter>();
    world.Step(2);
    // Destroyed from inside the report, the volume leaves at once: the ball hears the exit, and
    // whichever side had not been told of the enter yet is not told any more.
    EXPECT_EQ(log.Count("A.Enter(Volume)"), 1u);
    EXPECT_EQ(log.Count("A.Exit(Volume)"), 1u);
    // Either side may be told first, so the volume has heard of the enter once or not at all. Both
    // outcomes are accepted here and in the total below.
    EXPECT_LE(log.Count("Volume.Enter(A)"), 1u);
    world.Step(2);
    // The volume no longer exists when the pair ends, so only the ball is told of the exit, and a
    // further step must not make up for it.
    EXPECT_EQ(log.Count("Volume.Exit(A)"), 0u);
    EXPECT_EQ(log.lines.size(), 2u + log.Count("Volume.Enter(A)"));
}

// What a receiver hears about each other collider is a run of enter, exit, enter, exit...: no exit
// before its enter, no enter after the exit that ended the pair.
bool EntersAndExitsAlternate(const std::vector<std::string>& lines, std::string* why) {
    std::vector<std::string> inside;  // "Self>Other" pairs currently entered
    for (const std::string& line : lines) {
        // For "Ball.Enter(Volume)" the dot is at 4 and the bracket at 10. The text between them is
        // "Enter", the 18 - 10 - 2 = 6 characters after the bracket are "Volume", and the pair
        // becomes "Ball>Volume". Names that contain a dot or a bracket would break this.
        const size_t dot = line.find('.'), open = line.find('(');
        const std::string what = line.substr(dot + 1, open - dot - 1);
        // Collision lines have no matching end and take no part in the alternation.
        if (what != "Enter" && what != "Exit") continue;
        const std::string pair = line.substr(0, dot) + ">" + line.substr(open + 1, line.size() - open - 2);
        const auto it = std::find(inside.begin(), inside.end(), pair);
        // The two comparisons are equal in just the two bad cases: an enter for a pair already
        // inside, and an exit for a pair that is not. Each direction is a pair of its own, so the
        // two receivers are judged separately.
        if ((what == "Enter") == (it != inside.end())) {
            *why = line;
            return false;
        }
        if (what == "Enter") {
            inside.push_back(pair);
        } else {
            inside.erase(it);
        }
    }
    // Pairs still inside at the end are fine, since a log may stop before the exit.
    return true;
}

// From its enter hook, ends the pair in one of several ways.
class EndPairOnEnter final : public Behaviour {
public:
    // Two choices combined: whether the receiver or the other side goes away, and whether just its
    // collider or its whole object does.
    enum class How { DisableOwnCollider, DeactivateOwnObject, DisableOtherCollider, DeactivateOtherObject };
    explicit EndPairOnEnter(How how) : m_How(how) {}

protected:
    void OnTriggerEnter(Collider* other) override {
        switch (m_How) {
            // The collider is looked up on the receiver's own object, so this way needs the hook
            // to sit on the object that carries the collider.
            case How::DisableOwnCollider: GetComponent<Collider>()->SetEnabled(false); break;
            case How::DeactivateOwnObject: GetGameObject()->SetActive(false); break;
            case How::DisableOtherCollider: other->SetEnabled(false); break;
            case How::DeactivateOtherObject: other->GetGameObject()->SetActive(false); break;
        }
    }

private:
    How m_How;
};

TEST(PhysicsReport, APairEndedFromAnEnterHookIsNeverEnteredAfterItsExit) {
    using How = EndPairOnEnter::How;
    // Four ways, each done once by the volume and once by the ball, give eight runs, each with its
    // own log and world so that nothing carries over.
    for (How how : {How::DisableOwnCollider, How::DeactivateOwnObject, How::DisableOtherCollider, How::DeactivateOtherObject}) {
        for (bool volumeActs : {true, false}) {
            ReportLog log;
            testing::World world;
            GameObject* volume = StaticBox(world, "Volume", {0, 0, 0}, {4, 4, 4}, true, &log);
            GameObject* ball = Ball(world, "Ball", {0, 0, 0}, &log);
            ball->GetComponent<Rigidbody>()->SetUseGravity(false);
            (volumeActs ? volume : ball)->AddComponent<EndPairOnEnter>(how);
            // More than the one step the enter needs, so that an enter delivered late, after the
            // exit, would still land in the log.
            world.Step(3);
            std::string why;
            EXPECT_TRUE(EntersAndExitsAlternate(log.lines, &why))
                << "case " << static_cast<int>(how) << (volumeActs ? " on the volume" : " on the ball") << ": " << why;
            // An empty log would pass the alternation check as well, so at least one side must
            // have heard the enter.
            EXPECT_GE(log.Count("Ball.Enter(Volume)") + log.Count("Volume.Enter(Ball)"), 1u);
        }
    }
}

TEST(PhysicsReport, AColliderGoneBeforeItsEnterWasDeliveredSendsNoExitForIt) {
    ReportLog log;
    testing::World world;
    // The ball enters both volumes in one step; the first volume's hook takes the ball away before
    // the second volume has been told of it.
    GameObject* first = StaticBox(world, "First", {0, 0, 0}, {4, 4, 4}, true, &log);
    StaticBox(world, "Second", {0, 0, 0}, {4, 4, 4}, true, &log);
    GameObject* ball = Ball(world, "Ball", {0, 0, 0}, &log);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    first->AddComponent<EndPairOnEnter>(EndPairOnEnter::How::DeactivateOtherObject);
    world.Step(3);
    std::string why;
    // Fails if the second volume hears an exit for a ball it was never told about. Had it been
    // told before the first volume, its enter and exit would both be there, which is fine too.
    EXPECT_TRUE(EntersAndExitsAlternate(log.lines, &why)) << why;
    EXPECT_EQ(log.Count("First.Enter(Ball)"), 1u);
    EXPECT_EQ(log.Count("First.Exit(Ball)"), 1u);
}

TEST(PhysicsReport, BodiesRestingOrRollingOnTheGroundBeginTouchingOnce) {
    ReportLog log;
    testing::World world;
    StaticBox(world, "Ground", {0, -0.5f, 0}, {60, 1, 60}, false, nullptr);
    GameObject* roller = Ball(world, "Roller", {0, 0.5f, -20}, &log, 0.5f);
    // The ball starts in contact with the ground, its centre one radius up. At 3 per second for
    // six seconds it can get no further than z = -2, well within the ground's edge at 30.
    roller->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
    // A table standing on four thin legs, each a collider of its own.
    GameObject* table = world.CreateObject("Table");
    table->GetTransform()->SetPosition({5, 1.0f, 0});
    table->AddComponent<Rigidbody>();
    for (int i = 0; i < 4; ++i) {
        GameObject* leg = world.CreateObject("Leg" + std::to_string(i), table);
        // The two low bits of i pick the corner: 0 is (-, -), 1 is (+, -), 2 is (-, +) and 3 is
        // (+, +). Half a unit below the table's centre at 1 and one unit tall, each leg reaches
        // from 0 to 1 and stands on the ground from the start.
        leg->GetTransform()->SetLocalPosition({(i & 1) ? 0.8f : -0.8f, -0.5f, (i & 2) ? 0.8f : -0.8f});
        leg->AddComponent<BoxCollider>()->SetSize({0.1f, 1, 0.1f});
        // The recorder is on the leg and not on the table with the body, so each leg logs under
        // its own name and the touches can be counted leg by leg.
        leg->AddComponent<ReportRecorder>(&log);
    }
    world.StepSeconds(6.0f);
    EXPECT_GT(roller->GetTransform()->GetPosition().z, -10.0f) << "the ball should have rolled on";
    // While the ball rolls, the touching point moves all the time, yet the pair never parts, so
    // there is one begin and no more. The same holds below for each leg at rest.
    EXPECT_EQ(log.Count("Roller.Collision(Ground)"), 1u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(log.Count("Leg" + std::to_string(i) + ".Collision(Ground)"), 1u) << i;
}

}  // namespace
}  // namespace engine
