#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"

// A running physics scene must not allocate per frame: steps, reports, queries and mover moves.
// The physics library allocates with the C heap, not operator new: count that too.
#define RANGE_COUNT_C_HEAP 1
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// Walks in a circle that runs into a wall, and queries the world like a player would.
class Walker final : public Behaviour {
public:
    CharacterController* mover = nullptr;
    std::vector<Collider*> found;
    int hits = 0;
    int frame = 0;

protected:
    void OnUpdate() override {
        const float a = static_cast<float>(frame++) * 0.05f;
        mover->Move(Vec3{std::cos(a), 0.0f, std::sin(a)} * 0.08f + Vec3::Down() * 0.05f);
        RaycastHit hit;
        const Vec3 eye = GetTransform()->GetPosition() + Vec3::Up();
        Physics::Raycast(eye, Vec3{std::cos(a), -0.2f, std::sin(a)}, hit, 20.0f);
        Physics::SphereCast(eye, 0.2f, Vec3::Forward(), hit, 5.0f);
        Physics::OverlapSphere(eye, 2.0f, found);
        // Bodies, one of them made of several colliders, inside a wider sphere.
        Physics::OverlapSphere({-4, 1, 4}, 3.0f, found, LayerMask::All(), QueryTriggerInteraction::Collide);
    }
    void OnControllerColliderHit(const ControllerColliderHit&) override { ++hits; }
};

// Counts reports so that they are surely delivered.
class Counter final : public Behaviour {
public:
    int* count = nullptr;

protected:
    void OnTriggerEnter(Collider*) override { ++*count; }
    void OnTriggerExit(Collider*) override { ++*count; }
    void OnCollisionEnter(const CollisionInfo&) override { ++*count; }
};

TEST(PhysicsAllocation, ASettledSceneWithAWalkingMoverAllocatesNothingPerFrame) {
    int reports = 0;
    std::unique_ptr<Mesh> floorMesh;
    testing::World world;

    GameObject* ground = world.CreateObject("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});

    // A triangle-mesh patch the mover crosses.
    floorMesh = std::make_unique<Mesh>("Patch");
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    constexpr int N = 20;
    for (int z = 0; z <= N; ++z) {
        for (int x = 0; x <= N; ++x) vertices.push_back({-2.0f + 0.2f * static_cast<float>(x), 0.01f, -2.0f + 0.2f * static_cast<float>(z)});
    }
    for (int z = 0; z < N; ++z) {
        for (int x = 0; x < N; ++x) {
            const auto i = static_cast<uint32_t>(z * (N + 1) + x);
            triangles.insert(triangles.end(), {i, i + N + 1, i + 1, i + 1, i + N + 1, i + N + 2});
        }
    }
    floorMesh->SetVertices(vertices);
    floorMesh->SetTriangles(triangles);
    world.CreateObject("Patch")->AddComponent<MeshCollider>()->SetSharedMesh(floorMesh.get());

    GameObject* wall = world.CreateObject("Wall");
    wall->GetTransform()->SetPosition({2.2f, 1, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.4f, 2, 6});

    GameObject* zone = world.CreateObject("Zone");
    zone->GetTransform()->SetPosition({0, 1, 0});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({3, 2, 3});
    zoneBox->SetIsTrigger(true);
    zone->AddComponent<Counter>()->count = &reports;

    // A stack of crates at rest, one of them inside the zone, and a ball rolling along a rail.
    for (int i = 0; i < 3; ++i) {
        GameObject* crate = world.CreateObject("Crate");
        crate->GetTransform()->SetPosition({-4.0f, 0.5f + 1.0f * static_cast<float>(i), 4.0f});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<Counter>()->count = &reports;
    }
    GameObject* table = world.CreateObject("Table");
    table->GetTransform()->SetPosition({-2.5f, 0.5f, 4.0f});
    table->AddComponent<Rigidbody>();
    for (float x : {-0.4f, 0.4f}) {
        GameObject* leg = world.CreateObject("Leg", table);
        leg->GetTransform()->SetLocalPosition({x, 0, 0});
        leg->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 0.6f});
    }
    GameObject* inside = world.CreateObject("Inside");
    inside->GetTransform()->SetPosition({-1, 0.25f, -1});
    inside->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    inside->AddComponent<Rigidbody>();

    GameObject* player = world.CreateObject("Player");
    player->GetTransform()->SetPosition({0, 0.1f, 0});
    auto* walker = player->AddComponent<Walker>();
    walker->mover = player->AddComponent<CharacterController>();
    walker->found.reserve(16);

    // Settle: pairs, manifolds and every buffer reach their working size.
    world.Step(600);
    reports = 0;
    walker->hits = 0;
    const long before = testsupport::Allocations();
    const long heapBefore = testsupport::HeapAllocations();
    world.Step(300);
    const long allocations = testsupport::Allocations() - before;
    const long heapAllocations = testsupport::HeapAllocations() - heapBefore;

    EXPECT_GT(walker->hits, 0) << "the walk should run into the wall while measured";
    EXPECT_GT(reports, 0) << "the mover should enter and leave the zone while measured";
    EXPECT_GE(walker->found.size(), 5u) << "the wide sphere should hold the crates and the table's legs";
    EXPECT_EQ(allocations, 0);
#ifdef RANGE_C_HEAP_COUNTED
    EXPECT_EQ(heapAllocations, 0);
#else
    (void)heapAllocations;
#endif
}

}  // namespace
}  // namespace engine
