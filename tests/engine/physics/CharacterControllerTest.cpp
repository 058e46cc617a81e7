#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"

namespace engine {
namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr float Gravity = 20.0f;
constexpr float Walk = 2.5f;

struct HitRecord {
    std::string collider;
    Vec3 normal;
    Vec3 moveDirection;
    bool fromOwnController = false;
};

struct MoverLog {
    std::vector<HitRecord> hits;
    std::vector<std::string> triggers;
};

class MoverRecorder final : public Behaviour {
public:
    explicit MoverRecorder(MoverLog* log) : m_Log(log) {}

protected:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        m_Log->hits.push_back({hit.collider->GetGameObject()->GetName(), hit.normal, hit.moveDirection,
                               hit.controller == GetComponent<CharacterController>()});
    }
    void OnTriggerEnter(Collider* other) override { Add("Enter", other); }
    void OnTriggerExit(Collider* other) override { Add("Exit", other); }

private:
    void Add(const char* what, Collider* other) {
        m_Log->triggers.push_back(GetGameObject()->GetName() + "." + what + "(" + other->GetGameObject()->GetName() + ")");
    }
    MoverLog* m_Log;
};

// A small world of static boxes and a 2 m tall, 0.5 m radius mover whose transform is at its feet.
class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        world.Step();  // a frame time for velocities to divide by
        player = world.CreateObject("Player");
        controller = player->AddComponent<CharacterController>();
        controller->SetCenter({0.0f, 1.0f, 0.0f});
        player->AddComponent<MoverRecorder>(&log);
    }

    GameObject* Box(const char* name, Vec3 center, Vec3 size, Quat rotation = Quat::Identity()) {
        GameObject* go = world.CreateObject(name);
        go->GetTransform()->SetPositionAndRotation(center, rotation);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Ground whose top is at height y.
    GameObject* Floor(float y = 0.0f) { return Box("Floor", {0.0f, y - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }
    // A slab running towards +z from `start` (the near edge of its top face), tilted down by
    // `pitch` degrees (negative rises).
    GameObject* Ramp(float pitch, Vec3 start, float length = 12.0f) {
        const Quat rotation = Quat::Euler(pitch, 0.0f, 0.0f);
        const Vec3 center = start - rotation * Vec3{0.0f, 0.5f, -length * 0.5f};
        return Box("Ramp", center, {6.0f, 1.0f, length}, rotation);
    }

    // A triangle-mesh collider made of grids: each one spans `u` and `v` from `origin` in n x n
    // quads, so the surfaces are full of inner edges.
    struct Grid {
        Vec3 origin, u, v;
        int n;
    };
    GameObject* MeshSurface(const char* name, std::initializer_list<Grid> grids) {
        auto mesh = std::make_unique<Mesh>(name);
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        for (const Grid& g : grids) {
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            for (int j = 0; j <= g.n; ++j) {
                for (int i = 0; i <= g.n; ++i) {
                    vertices.push_back(g.origin + g.u * (static_cast<float>(i) / g.n) + g.v * (static_cast<float>(j) / g.n));
                }
            }
            const uint32_t row = static_cast<uint32_t>(g.n + 1);
            for (uint32_t j = 0; j < static_cast<uint32_t>(g.n); ++j) {
                for (uint32_t i = 0; i < static_cast<uint32_t>(g.n); ++i) {
                    const uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
                    indices.insert(indices.end(), {a, c, b, b, c, d});
                }
            }
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(indices));
        GameObject* go = world.CreateObject(name);
        go->AddComponent<MeshCollider>()->SetSharedMesh(mesh.get());
        meshes.push_back(std::move(mesh));
        return go;
    }

    void PlaceFeet(Vec3 feet) {
        player->GetTransform()->SetPosition(feet);
        m_Fall = 0.0f;
    }
    Vec3 Feet() const { return player->GetTransform()->GetPosition(); }

    // One frame of walking the way the player's movement does: a constant downward push while
    // grounded, gravity while airborne.
    CollisionFlags Frame(Vec3 velocity) {
        Vec3 motion = velocity * Dt;
        if (controller->isGrounded()) {
            m_Fall = 0.0f;
            motion.y = -1.0f;
        } else {
            m_Fall -= Gravity * Dt;
            motion.y = m_Fall * Dt;
        }
        return controller->Move(motion);
    }
    CollisionFlags Frames(Vec3 velocity, int count) {
        CollisionFlags last;
        for (int i = 0; i < count; ++i) last = Frame(velocity);
        return last;
    }
    void Settle() { Frames(Vec3::Zero(), 40); }

    MoverLog log;
    std::vector<std::unique_ptr<Mesh>> meshes;
    testing::World world;
    GameObject* player = nullptr;
    CharacterController* controller = nullptr;

private:
    float m_Fall = 0.0f;
};

TEST_F(CharacterControllerTest, StandsTheSkinWidthAboveTheGroundAndStaysGrounded) {
    Floor();
    PlaceFeet({0.0f, 0.5f, 0.0f});
    Settle();
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 0.005f);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Frame(Vec3::Zero()), CollisionFlags::Below) << "frame " << i;
    EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 0.005f);
}

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongItAndReportsSides) {
    for (const bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh" : "boxes");
        std::vector<GameObject*> parts;
        if (mesh) {
            // Floor and wall (face at z = 2.5) in one mesh of half-metre quads.
            parts.push_back(MeshSurface("Wall", {{{-10.0f, 0.0f, -10.0f}, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 12.5f}, 40},
                                                 {{-10.0f, 0.0f, 2.5f}, {20.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 40}}));
        } else {
            parts.push_back(Floor());
            parts.push_back(Box("Wall", {0.0f, 2.0f, 3.0f}, {20.0f, 4.0f, 1.0f}));  // face at z = 2.5
        }
        log.hits.clear();
        PlaceFeet({0.0f, 0.1f, 0.0f});
        Settle();
        const Vec3 diagonal = Vec3{1.0f, 0.0f, 1.0f}.Normalized() * Walk;
        for (int i = 0; i < 120; ++i) ASSERT_TRUE(Frame(diagonal) & CollisionFlags::Below) << "frame " << i;
        EXPECT_TRUE(Frame(diagonal) & CollisionFlags::Sides);
        EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 0.005f);
        EXPECT_NEAR(Feet().z, 2.5f - 0.5f - controller->GetSkinWidth(), 0.01f);
        // Along the wall it keeps the sideways part of its speed.
        EXPECT_GT(Feet().x, 121 * Dt * diagonal.x * 0.95f);
        EXPECT_NEAR(controller->GetVelocity().x, diagonal.x, 0.05f);
        EXPECT_NEAR(controller->GetVelocity().z, 0.0f, 0.1f);  // the millimetre kept off the wall

        bool wallSeen = false;
        for (const HitRecord& h : log.hits) {
            if (std::abs(h.normal.y) > 0.5f) continue;  // the floor
            wallSeen = true;
            EXPECT_EQ(h.collider, "Wall");
            EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
            EXPECT_GT(Vec3::Dot(h.moveDirection, Vec3::Forward()), 0.0f);
            EXPECT_TRUE(h.fromOwnController);
        }
        EXPECT_TRUE(wallSeen);
        ASSERT_FALSE(log.hits.empty());
        // The ground is touched last in each move, so its normal is the last one seen.
        EXPECT_NEAR(log.hits.back().normal.y, 1.0f, 1e-3f);
        for (GameObject* go : parts) Object::DestroyImmediate(go);
    }
}

TEST_F(CharacterControllerTest, WalkingOffALedgeLeavesTheGround) {
    Box("Ledge", {0.0f, -0.5f, -5.0f}, {4.0f, 1.0f, 10.0f});  // top at 0, edge at z = 0
    Box("Below", {0.0f, -5.5f, 0.0f}, {40.0f, 1.0f, 40.0f});  // ground 5 m lower
    PlaceFeet({0.0f, 0.1f, -1.0f});
    Settle();
    ASSERT_TRUE(controller->IsGrounded());
    bool left = false;
    for (int i = 0; i < 60 && !left; ++i) left = !(Frame({0.0f, 0.0f, Walk}) & CollisionFlags::Below);
    EXPECT_TRUE(left);
    EXPECT_FALSE(controller->IsGrounded());
    // It went over the edge, not through it.
    EXPECT_GT(Feet().z, 0.0f);
    Frames({0.0f, 0.0f, Walk}, 90);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, -5.0f + controller->GetSkinWidth(), 0.01f);
}

struct StepCase {
    float height;
    bool climbed;
};

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetOnly) {
    // Step offset 0.3; the rounded bottom must not carry it over anything higher.
    const StepCase cases[] = {{0.1f, true}, {0.25f, true}, {0.29f, true}, {0.35f, false}, {0.45f, false}, {1.0f, false}};
    Floor();
    GameObject* step = Box("Step", {0.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 4.0f});
    for (const StepCase& c : cases) {
        // Front face at z = 1, top at c.height.
        step->GetTransform()->SetPosition({0.0f, c.height - 0.5f, 3.0f});
        PlaceFeet({0.0f, 0.1f, -1.0f});
        Settle();
        Frames({0.0f, 0.0f, Walk}, 90);
        if (c.climbed) {
            EXPECT_NEAR(Feet().y, c.height + controller->GetSkinWidth(), 0.01f) << "step " << c.height;
            EXPECT_GT(Feet().z, 1.5f) << "step " << c.height;
            EXPECT_TRUE(controller->IsGrounded()) << "step " << c.height;
        } else {
            EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 0.01f) << "step " << c.height;
            EXPECT_LT(Feet().z + controller->GetRadius(), 1.0f) << "step " << c.height;  // still in front of it
            EXPECT_TRUE(Frame({0.0f, 0.0f, Walk}) & CollisionFlags::Sides) << "step " << c.height;
        }
    }
}

struct SlopeCase {
    float degrees;
    bool climbed;
};

TEST_F(CharacterControllerTest, ClimbsSlopesUpToTheSlopeLimitOnly) {
    const SlopeCase cases[] = {{10.0f, true}, {20.0f, true}, {40.0f, true}, {50.0f, false}, {60.0f, false}, {75.0f, false}};
    Floor();
    for (const SlopeCase& c : cases) {
        GameObject* ramp = Ramp(-c.degrees, {0.0f, 0.0f, 1.0f});
        PlaceFeet({0.0f, 0.1f, -1.0f});
        Settle();
        Frames({0.0f, 0.0f, Walk}, 120);
        if (c.climbed) {
            // On the ramp and still on the ground. The swept sphere touches the slope off its
            // axis, so the feet stand (r + skin) / cos - r above the surface under them.
            const float radians = c.degrees * Mathf::Deg2Rad;
            const float r = controller->GetRadius(), skin = controller->GetSkinWidth();
            const float expected = (Feet().z - 1.0f) * std::tan(radians) + (r + skin) / std::cos(radians) - r;
            EXPECT_GT(Feet().z, 3.0f) << c.degrees;
            EXPECT_NEAR(Feet().y, expected, 0.01f) << c.degrees;
            EXPECT_TRUE(controller->IsGrounded()) << c.degrees;
        } else {
            EXPECT_LT(Feet().y, 0.35f) << c.degrees;
            EXPECT_LT(Feet().z, 1.0f) << c.degrees;
        }
        Object::DestroyImmediate(ramp);
    }
}

TEST_F(CharacterControllerTest, DownwardPushKeepsItGroundedGoingDownRampsAndStairs) {
    for (const std::string course : {"ramp", "mesh ramp", "stairs"}) {
        std::vector<GameObject*> parts;
        if (course == "stairs") {
            // Ten steps 0.2 high and 0.4 deep going down towards +z, from a landing at 2 m.
            parts.push_back(Box("Landing", {0.0f, 1.0f, -2.0f}, {6.0f, 2.0f, 4.0f}));
            for (int i = 0; i < 10; ++i) {
                const float top = 2.0f - 0.2f * static_cast<float>(i + 1);
                parts.push_back(Box("Stair", {0.0f, top * 0.5f - 0.25f, 0.2f + 0.4f * static_cast<float>(i)},
                                    {6.0f, top + 0.5f, 0.4f}));
            }
            parts.push_back(Box("Bottom", {0.0f, -0.5f, 14.0f}, {6.0f, 1.0f, 20.0f}));
            PlaceFeet({0.0f, 2.1f, -1.0f});
        } else if (course == "mesh ramp") {
            // The same 20 degree descent as one mesh of quarter-metre quads.
            const float t = std::tan(20.0f * Mathf::Deg2Rad);
            parts.push_back(MeshSurface("Ramp", {{{-3.0f, 4.0f, -4.0f}, {6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, 16},
                                                 {{-3.0f, 4.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {0.0f, -10.0f * t, 10.0f}, 40}}));
            PlaceFeet({0.0f, 4.1f, -1.0f});
        } else {
            // Down a 20 degree ramp from a landing 4 m up.
            parts.push_back(Floor());
            parts.push_back(Ramp(20.0f, {0.0f, 4.0f, 0.0f}, 14.0f));
            parts.push_back(Box("Top", {0.0f, 3.5f, -2.0f}, {6.0f, 1.0f, 4.0f}));
            PlaceFeet({0.0f, 4.1f, -1.0f});
        }
        Settle();
        ASSERT_TRUE(controller->IsGrounded()) << course;
        const float startY = Feet().y;
        for (int i = 0; i < 150; ++i) {
            ASSERT_TRUE(Frame({0.0f, 0.0f, Walk}) & CollisionFlags::Below) << course << " frame " << i;
        }
        EXPECT_LT(Feet().y, startY - 1.5f) << course;
        for (GameObject* go : parts) Object::DestroyImmediate(go);
    }
}

TEST_F(CharacterControllerTest, LandingReportsBelowInTheLandingFrame) {
    Floor();
    PlaceFeet({0.0f, 3.0f, 0.0f});
    int frames = 0;
    CollisionFlags flags;
    while (frames < 120 && !((flags = Frame({1.0f, 0.0f, 0.0f})) & CollisionFlags::Below)) {
        ++frames;
        EXPECT_FALSE(controller->IsGrounded());
    }
    ASSERT_LT(frames, 120);
    EXPECT_TRUE(controller->IsGrounded());
    // Down in that very frame, at rest on the ground, not hovering above it.
    EXPECT_NEAR(Feet().y, controller->GetSkinWidth(), 0.005f);
}

TEST_F(CharacterControllerTest, RisingIntoACeilingReportsAboveAndStopsUnderIt) {
    Floor();
    Box("Ceiling", {0.0f, 3.5f, 0.0f}, {10.0f, 1.0f, 10.0f});  // underside at 3
    PlaceFeet({0.0f, 0.1f, 0.0f});
    Settle();
    const CollisionFlags flags = controller->Move({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_NEAR(Feet().y + 2.0f, 3.0f - controller->GetSkinWidth(), 0.01f);
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, VelocityIsWhatTheMoveTravelledOverTheFrameTime) {
    Floor();
    PlaceFeet({0.0f, 0.1f, 0.0f});
    Settle();
    world.Step();  // a frame time for the mover to divide by
    ASSERT_NEAR(Time::deltaTime(), Dt, 1e-6f);
    const Vec3 before = Feet();
    controller->Move({0.05f, -1.0f, 0.0f});  // the push down is spent on the ground
    const Vec3 expected = (Feet() - before) / Dt;
    EXPECT_NEAR(expected.x, 3.0f, 1e-3f);
    EXPECT_NEAR(controller->GetVelocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(controller->GetVelocity().y, 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, TriggersSeeTheMoverAndDoNotStopIt) {
    Floor();
    GameObject* zone = Box("Zone", {0.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 1.0f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<MoverRecorder>(&log);
    PlaceFeet({0.0f, 0.1f, 0.0f});
    for (int i = 0; i < 180; ++i) {
        Frame({0.0f, 0.0f, Walk});
        world.Step();
    }
    EXPECT_GT(Feet().z, 6.0f);  // straight through
    // Both sides hear of it, the enters before the exits.
    ASSERT_EQ(log.triggers.size(), 4u);
    std::vector<std::string> enters(log.triggers.begin(), log.triggers.begin() + 2);
    std::vector<std::string> exits(log.triggers.begin() + 2, log.triggers.end());
    std::sort(enters.begin(), enters.end());
    std::sort(exits.begin(), exits.end());
    EXPECT_EQ(enters, (std::vector<std::string>{"Player.Enter(Zone)", "Zone.Enter(Player)"}));
    EXPECT_EQ(exits, (std::vector<std::string>{"Player.Exit(Zone)", "Zone.Exit(Player)"}));
    for (const HitRecord& h : log.hits) EXPECT_NE(h.collider, "Zone");
}

TEST_F(CharacterControllerTest, QueriesHitTheMoverWhereItMovedAndTeleported) {
    Floor();
    PlaceFeet({0.0f, 0.1f, 0.0f});
    Settle();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, -5.0f}, Vec3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.Get(), controller);
    EXPECT_NEAR(hit.point.z, -0.5f, 5e-3f);

    // Written straight into the transform: queries see it at once, and the next move starts there.
    player->GetTransform()->SetPosition({8.0f, 0.1f, 0.0f});
    ASSERT_TRUE(Physics::Raycast({8.0f, 1.0f, -5.0f}, Vec3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.Get(), controller);
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, -5.0f}, Vec3::Forward(), 10.0f));
    Frame({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(Feet().x, 8.0f, 1e-4f);
    EXPECT_TRUE(controller->IsGrounded());
    ASSERT_TRUE(Physics::Raycast({8.0f, 1.0f, -5.0f}, Vec3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider.Get(), controller);
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, -5.0f}, Vec3::Forward(), 10.0f));
}

TEST_F(CharacterControllerTest, TeleportIntoAWallIsPushedOutOnTheNextMove) {
    Floor();
    Box("Wall", {0.0f, 2.0f, 3.0f}, {20.0f, 4.0f, 1.0f});  // face at z = 2.5
    player->GetTransform()->SetPosition({0.0f, 0.1f, 2.2f});  // capsule 0.2 m into the wall
    Frames(Vec3::Zero(), 10);
    EXPECT_LT(Feet().z, 2.5f - 0.5f);
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, DisabledMoverDoesNothing) {
    Floor();
    PlaceFeet({0.0f, 0.1f, 0.0f});
    Settle();
    const Vec3 before = Feet();
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(Feet(), before);
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, -5.0f}, Vec3::Forward(), 10.0f));

    controller->SetEnabled(true);
    player->SetActive(false);
    EXPECT_EQ(controller->Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(Feet(), before);

    player->SetActive(true);
    EXPECT_TRUE(controller->Move({1.0f, -1.0f, 0.0f}) & CollisionFlags::Below);
    EXPECT_NEAR(Feet().x, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, PassesThroughWhatTheLayerMatrixOrAnIgnoredPairExcludes) {
    enum class Exclusion { Layers, Pair };
    Floor();
    for (Exclusion how : {Exclusion::Layers, Exclusion::Pair}) {
        GameObject* wall = Box("Wall", {0.0f, 2.0f, 3.0f}, {20.0f, 4.0f, 1.0f});
        if (how == Exclusion::Layers) {
            wall->SetLayer(9);
            Physics::IgnoreLayerCollision(0, 9);
        } else {
            Physics::IgnoreCollision(controller, wall->GetComponent<BoxCollider>());
        }
        PlaceFeet({0.0f, 0.1f, 0.0f});
        Settle();
        Frames({0.0f, 0.0f, Walk}, 150);
        EXPECT_GT(Feet().z, 5.0f) << (how == Exclusion::Layers ? "layers" : "pair");
        Physics::IgnoreLayerCollision(0, 9, false);
        Object::DestroyImmediate(wall);
    }
}

// Drops its object onto the ground from its created hook, the way the player's movement snaps the
// player down when a map is loaded.
class GroundSnap final : public Behaviour {
public:
    bool found = false;

protected:
    void OnCreate() override {
        RaycastHit hit;
        const Vec3 from = GetTransform()->GetPosition() + Vec3::Up();
        found = Physics::Raycast(from, Vec3::Down(), hit, 3.0f, LayerMask::All(), QueryTriggerInteraction::Ignore);
        if (found) GetTransform()->SetPosition(hit.point + Vec3::Up() * 0.08f);
    }
};

// The created hooks of a scene being loaded must see the scene's colliders, whatever their order
// in the hierarchy (a player snapping to the ground when it is created).
TEST(CharacterControllerSceneLoad, CreatedHooksOfALoadingSceneSeeItsColliders) {
    testing::World world;
    GroundSnap* snap = nullptr;
    SceneManager::RegisterBuilder("SnapMap", [&snap](Scene& scene) {
        GameObject* player = scene.CreateGameObject("Player");
        player->GetTransform()->SetPosition({0.0f, 0.5f, 0.0f});
        player->AddComponent<CharacterController>()->SetCenter({0.0f, 1.0f, 0.0f});
        snap = player->AddComponent<GroundSnap>();
        GameObject* floor = scene.CreateGameObject("Floor");
        floor->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
    });
    SceneManager::LoadScene("SnapMap");
    ASSERT_NE(snap, nullptr);
    EXPECT_TRUE(snap->found);
    EXPECT_NEAR(snap->GetTransform()->GetPosition().y, 0.08f, 1e-4f);
}

}  // namespace
}  // namespace engine
