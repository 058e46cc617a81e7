#pragma once

// The physics world's internals. Includes Bullet: only engine/physics/*.cpp include this header.
// Bullet works in a right-handed frame; ours is left-handed. Mirroring Z converts between them:
// points and ordinary vectors negate z; axial vectors (angular velocity, torque) negate x and y;
// rotations (x, y, z, w) become (-x, -y, z, w).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
struct ControllerColliderHit;

namespace detail {

class PhysicsWorld;
struct PhysicsSettings;

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, -v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), -v.z()}; }
inline btVector3 AxialToBullet(Vec3 v) { return {-v.x, -v.y, v.z}; }
inline Vec3 AxialFromBullet(const btVector3& v) { return {-v.x(), -v.y(), v.z()}; }
inline btQuaternion ToBullet(Quat q) { return {-q.x, -q.y, q.z, q.w}; }
inline Quat FromBullet(const btQuaternion& q) { return {-q.x(), -q.y(), q.z(), q.w()}; }
inline btTransform ToBullet(Vec3 position, Quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

// A collider's Bullet shape and whatever memory the shape points into.
struct ColliderShape {
    // The shape goes first: a triangle-mesh shape points into the arrays below.
    ~ColliderShape() { shape.reset(); }

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Per mesh part (a non-empty sub-mesh): its sub-mesh and the whole-mesh index of its first triangle.
    std::vector<int> partSubMesh;
    std::vector<int> firstTriangle;
    bool triangleMesh = false;

    // Makes `shape` the triangle mesh of `vertices` (x, y, z each) and `indices`, one part per
    // entry of `partSubMesh`, with `partTriangles[i]` triangles in part i, in order.
    void BuildTriangleMesh(const std::vector<int>& partTriangles) {
        const int vertexCount = static_cast<int>(vertices.size() / 3);
        triangles = std::make_unique<btTriangleIndexVertexArray>();
        size_t offset = 0;
        for (const int count : partTriangles) {
            btIndexedMesh indexed;
            indexed.m_numTriangles = count;
            indexed.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data() + offset);
            indexed.m_triangleIndexStride = 3 * sizeof(int);
            indexed.m_numVertices = vertexCount;
            indexed.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
            indexed.m_vertexStride = 3 * sizeof(btScalar);
            indexed.m_indexType = PHY_INTEGER;
            indexed.m_vertexType = PHY_FLOAT;
            triangles->addIndexedMesh(indexed, PHY_INTEGER);
            offset += static_cast<size_t>(count) * 3;
        }
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        triangleMesh = true;
    }

    bool ValidPart(int part) const { return part >= 0 && part < static_cast<int>(partSubMesh.size()); }
    int SubMeshOf(int part) const { return ValidPart(part) ? partSubMesh[static_cast<size_t>(part)] : -1; }
    int WholeTriangle(int part, int triangle) const {
        return ValidPart(part) ? firstTriangle[static_cast<size_t>(part)] + triangle : -1;
    }
};

// How a collision object moves, which decides the pairs worth testing.
enum class Motion : uint8_t { Static, Moving, Dynamic };

struct BodyProxy;

// The world's record of one enabled collider. It watches the collider's transform, so the world
// learns of every move and new parent as it happens.
struct ColliderProxy final : TransformWatcher {
    ColliderProxy(PhysicsWorld& owner, Collider* c) : world(&owner), collider(c) {}
    void TransformChanged(bool reparented) override;

    PhysicsWorld* world;
    Collider* collider = nullptr;
    uint32_t id = 0;
    std::unique_ptr<ColliderShape> shape;
    // The collider's own collision object: owned for static colliders and triggers; supplied by
    // the owner for external objects; none for a child of a body's compound shape.
    std::unique_ptr<btCollisionObject> ownObject;
    btCollisionObject* object = nullptr;
    BodyProxy* body = nullptr;     // the body it belongs to (as compound child or following trigger)
    int childIndex = -1;           // index in the body's compound shape, -1 when standalone
    bool external = false;
    Motion externalMotion = Motion::Moving;
    bool trigger = false;
    bool shapeDirty = true;
    bool moved = false;  // in the world's list of moved colliders
    uint32_t seenChange = 0;
    Vec3 seenScale{1.0f, 1.0f, 1.0f};
};

// The world's record of one enabled Rigidbody; it watches the body's transform.
struct BodyProxy final : TransformWatcher {
    BodyProxy(PhysicsWorld& owner, Rigidbody* r) : world(&owner), rigidbody(r) {}
    void TransformChanged(bool reparented) override;

    PhysicsWorld* world;
    Rigidbody* rigidbody = nullptr;
    uint32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;  // compound child order
    std::vector<ColliderProxy*> triggers;  // standalone triggers carried by the body
    bool dirty = true;                     // compound, mass or flags to rebuild
    bool inWorld = false;
    bool moved = false;                    // in the world's list of moved bodies
    uint32_t seenChange = 0;
    Vec3 preStepVelocity;
    // Pending forces, in Bullet's frame, applied at the next step.
    btVector3 force{0, 0, 0}, impulse{0, 0, 0}, acceleration{0, 0, 0}, velocityChange{0, 0, 0};
    btVector3 torque{0, 0, 0}, angularImpulse{0, 0, 0}, angularAcceleration{0, 0, 0}, angularVelocityChange{0, 0, 0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition;
    Quat moveRotation;
};

// What a query or contact point found, resolved to our colliders.
struct HitTarget {
    ColliderProxy* collider = nullptr;
    int triangleIndex = -1;
    int subMeshIndex = -1;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current context's installed world, or nullptr.
    static PhysicsWorld* Get();

    btDiscreteDynamicsWorld* GetDynamicsWorld() { return m_World.get(); }
    btCollisionWorld* GetCollisionWorld() { return m_World.get(); }

    // Components entering and leaving the world.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void MarkShapeDirty(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void MarkBodyDirty(Rigidbody* body);
    // Mass and inertia from the body's current mass, without leaving the world.
    void UpdateMass(BodyProxy& body);
    void UpdateGravity(BodyProxy& body);

    // For a collider that moves its own collision object (the character mover): the object joins
    // the world's pairs, filters, trigger reports and queries as that collider. The owner keeps
    // ownership, places the object itself and must unregister before destroying it.
    void RegisterExternal(Collider* owner, btCollisionObject* object, Motion motion = Motion::Moving);
    void UnregisterExternal(Collider* owner);

    static ColliderProxy* ProxyOf(const Collider* collider);
    static BodyProxy* ProxyOf(const Rigidbody* body);
    // The collision object of a standalone collider (nullptr for a child of a body's shape).
    static btCollisionObject* ObjectOf(const Collider* collider);

    // Resolves a Bullet hit to our collider. `part`/`index` come from a ray or sweep's local shape
    // info (part -1 and index = child index for compound shapes), or -1/-1 when there is none.
    HitTarget Resolve(const btCollisionObject* object, int part, int index) const;
    // Resolves one side of a contact from its object wrapper (walks up to the compound child).
    HitTarget Resolve(const btCollisionObjectWrapper* wrapper, int part, int index) const;

    // The layer matrix, ignored pairs and motion classes, for two collision objects: whether the
    // world's own step should test them.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // The layer matrix and ignored pairs only (no motion classes): for a collider that sweeps its
    // own object through the world (the character mover) to decide what blocks it. False for
    // objects that are not ours and for two parts of one body.
    bool ContactAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // Whether a query with these options reports the collider.
    static bool QueryAccepts(const ColliderProxy& proxy, LayerMask mask, QueryTriggerInteraction triggers);
    // Whether a query may look inside this object at all (a body is checked per child).
    static bool QueryMayVisit(const btCollisionObject* object, LayerMask mask, QueryTriggerInteraction triggers);

    // What a proxy's transform tells it: placed anew at the next sync; a new parent may put a
    // collider under another body.
    void Moved(ColliderProxy& proxy, bool reparented);
    void Moved(BodyProxy& proxy, bool reparented);

    // Brings Bullet up to date with transforms written by code and pending rebuilds.
    void Sync();
    // One fixed step: sync, simulate, write back, report.
    void Step(float dt);

    // Filter settings changed: existing pairs are dropped so the broadphase finds them anew.
    void RefilterAll() { m_FilterDirty = true; }
    // The pairs of these two colliders' objects are found anew (an ignored pair changed).
    void Refilter(const Collider* a, const Collider* b);

    // Closest-hit ray walk over the world (see PhysicsRaycast.cpp): the callback sees the same
    // results as from btCollisionWorld::rayTest, nearest objects first.
    void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);

    // btCollisionWorld::contactTest for a probe object that is not in the world, with a body's
    // colliders tested one by one (so the callback sees them as compound children, and nothing
    // is allocated).
    void ContactTest(btCollisionObject& probe, btCollisionWorld::ContactResultCallback& callback) const;

    // A reusable sphere for overlap and sweep queries.
    btSphereShape& QuerySphere() { return m_QuerySphere; }
    btCollisionObject& QueryObject() { return m_QueryObject; }

    // The transform a ray hit should name: the body's when the collider has one.
    static Transform* HitTransform(const ColliderProxy& proxy);

    // Asserts that every proxy belongs to a live, enabled component that points back at it and
    // whose transform it watches, that bodies and their colliders name each other, and that the
    // lists of moved proxies hold exactly the proxies marked as moved.
    void Validate() const;

private:
    // Two colliders in touch, keyed by their proxy ids (smaller first). For trigger pairs, `told`
    // holds which receivers (each side's collider object and body object) have been sent the
    // enter, and so are owed the exit.
    struct PairState {
        uint64_t key = 0;
        Ref<Collider> a, b;
        uint8_t told = 0;
        bool operator<(const PairState& o) const { return key < o.key; }
    };
    enum class ReportKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Report {
        ReportKind kind = ReportKind::TriggerEnter;
        uint64_t key = 0;
        Ref<Collider> a, b;
        CollisionInfo forA, forB;  // collision reports: what each side learns about the other
        uint8_t told = 0;          // trigger exits: the receivers that heard the enter (PairState::told)
    };

    void BuildShape(ColliderProxy& proxy);
    void AttachStandalone(ColliderProxy& proxy);
    void DetachStandalone(ColliderProxy& proxy);
    void PlaceStandalone(ColliderProxy& proxy);
    void SetBodyOf(ColliderProxy& proxy, BodyProxy* body);
    void RebuildBody(BodyProxy& body);
    void RemoveBodyFromWorld(BodyProxy& body);
    void UpdateAttachments();
    void SyncTransforms();
    void SyncBody(BodyProxy& body);
    void SyncCollider(ColliderProxy& proxy);
    void Forget(ColliderProxy& proxy);
    void ApplyPendingForces(BodyProxy& body, float dt);
    void WriteBack();
    void CollectReports();
    void DeliverReports();
    void ReportExitsOf(ColliderProxy& proxy);
    static void SendExits(const Ref<Collider>& a, const Ref<Collider>& b, uint8_t told);
    void ApplyRefilter();
    bool StillNear(const PairState& contact) const;
    static bool ContainsKey(const std::vector<PairState>& sorted, uint64_t key);
    static PairState* FindKey(std::vector<PairState>& sorted, uint64_t key);
    void Readd(btCollisionObject* object);
    void ValidateCollider(const ColliderProxy& proxy) const;
    void ValidateBody(const BodyProxy& proxy) const;
    static bool NeedsOwnObject(const ColliderProxy& proxy) { return proxy.external || proxy.trigger || !proxy.body; }
    Motion MotionOf(const ColliderProxy& proxy) const;
    btTransform ColliderWorldTransform(const ColliderProxy& proxy) const;

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;

    PhysicsSettings& m_Settings;  // the context's, which outlive the world
    std::vector<std::unique_ptr<ColliderProxy>> m_Colliders;
    std::vector<std::unique_ptr<BodyProxy>> m_Bodies;
    // Proxies whose transforms moved since the last sync, each once (its `moved` flag).
    std::vector<ColliderProxy*> m_MovedColliders;
    std::vector<BodyProxy*> m_MovedBodies;
    uint32_t m_NextId = 1;
    bool m_AttachmentsDirty = true;
    bool m_ShapesDirty = true;
    bool m_FilterDirty = false;
    Vec3 m_AppliedGravity{0.0f, 0.0f, 0.0f};

    std::vector<PairState> m_Triggers, m_TriggersNow;
    std::vector<PairState> m_Contacts, m_ContactsNow;
    std::vector<Report> m_Reports;

    struct RayNode {
        const btDbvtNode* node;
        btScalar entry;
    };
    std::vector<RayNode> m_RayStack;

    btSphereShape m_QuerySphere{1.0f};
    btCollisionObject m_QueryObject;
};

// Settings of the current context, kept outside the world so they can be set before it exists.
struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    uint32_t layerCollides[32];
    std::unordered_set<uint64_t> ignoredPairs;  // instance ids of two colliders, smaller first

    PhysicsSettings() { Reset(); }
    void Reset();
    bool LayersCollide(int a, int b) const;
    bool PairIgnored(const Collider* a, const Collider* b) const;
    static PhysicsSettings& Get();
};

// The physics of one engine::Context: its settings and its installed system (which owns the world).
// The settings are declared first, so they outlive the world.
struct PhysicsState {
    PhysicsSettings settings;
    std::unique_ptr<PhysicsSystem> system;
    PhysicsWorld* world = nullptr;  // the system's, while installed

    static PhysicsState& Current();
};

// Delivers the mover's hit notification to a component's hook.
struct PhysicsHooks {
    static void ControllerColliderHit(Component* component, const engine::ControllerColliderHit& hit);
};

// The collider a ray or sweep result names, with the sub-mesh part and triangle when the shape
// gives them.
inline HitTarget ResolveResult(const PhysicsWorld& world, const btCollisionObject* object,
                               const btCollisionWorld::LocalShapeInfo* info) {
    return world.Resolve(object, info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1);
}

// A result's normal in world space.
inline btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace) {
    return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

}  // namespace detail
}  // namespace engine
