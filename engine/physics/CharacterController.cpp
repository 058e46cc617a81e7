#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/MoverSolver.h"
#include "engine/physics/PhysicsInternal.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {

namespace detail {

// The mover's Bullet side: the capsule others see, the swept capsule (grown by the skin width),
// a probe for overlaps, and the hits of the move under way.
struct MoverBody {
    struct PendingHit {
        Ref<Collider> collider;
        Vec3 point, normal, direction;
        float length = 0.0f;
    };

    explicit MoverBody(CharacterController& owner) : owner(owner) {
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object.forceActivationState(DISABLE_DEACTIVATION);
        receivers.reserve(8);
        BuildShapes();
    }

    // A capsule of the mover's height and segment, grown by `extra`.
    std::unique_ptr<btCapsuleShape> MakeCapsule(float extra) const {
        const float radius = std::max(owner.m_Radius, 1e-4f);
        const float segment = std::max(owner.m_Height - 2.0f * radius, 0.0f);
        return std::make_unique<btCapsuleShape>(radius + extra, segment);
    }

    void BuildShapes() {
        auto newBody = MakeCapsule(0.0f);
        sweepShape = MakeCapsule(owner.m_SkinWidth);
        probeShape = MakeCapsule(owner.m_SkinWidth * 0.5f);
        probe.setCollisionShape(probeShape.get());
        object.setCollisionShape(newBody.get());
        if (PhysicsWorld* world = Registered()) {
            // Pairs keep algorithms made for the old shape: drop them, the next step finds them anew.
            btCollisionWorld* cw = world->GetCollisionWorld();
            cw->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                                cw->getDispatcher());
            cw->updateSingleAabb(&object);
        }
        bodyShape = std::move(newBody);
    }

    PhysicsWorld* Registered() const {
        PhysicsWorld* world = PhysicsWorld::Get();
        return world && PhysicsWorld::ProxyOf(&owner) ? world : nullptr;
    }

    Vec3 CentreNow() const { return owner.GetTransform()->GetPosition() + owner.m_Center; }

    void Register(PhysicsWorld& world) {
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(CentreNow())));
        world.RegisterExternal(&owner, &object, Motion::Moving);
        placedChange = owner.GetTransform()->GetChangeCount();
    }

    // Puts the capsule others see where the transform says.
    void Place() {
        PhysicsWorld* world = Registered();
        if (!world) return;
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(CentreNow())));
        world->GetCollisionWorld()->updateSingleAabb(&object);
        placedChange = owner.GetTransform()->GetChangeCount();
    }

    void Deliver();

    CharacterController& owner;
    std::unique_ptr<btCapsuleShape> bodyShape, sweepShape, probeShape;
    btCollisionObject object;  // joins the world as the mover's collider
    btCollisionObject probe;   // never in the world: only for overlap tests
    uint32_t placedChange = 0;
    MoverHits hits;  // of the move under way
    std::vector<Ref<Component>> receivers;
    int delivering = 0;
};

void MoverBody::Deliver() {
    if (hits.count == 0) return;
    // Hooks may move the mover again (which reuses the buffer) or destroy things: work on a copy.
    std::array<PendingHit, MoverSettings::HitCapacity> pending;
    const int count = hits.count;
    for (int i = 0; i < count; ++i) {
        const MoverHit& h = hits.items[static_cast<size_t>(i)];
        pending[static_cast<size_t>(i)] = {h.collider, h.point, h.normal, h.direction, h.length};
    }
    hits.count = 0;
    const Ref<CharacterController> self(&owner);
    GameObject* go = owner.GetGameObject();
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& list = delivering == 0 ? receivers : nested;
    ++delivering;
    list.clear();
    for (const auto& c : go->GetComponentList()) list.emplace_back(c.get());
    for (int i = 0; i < count && self.IsAlive() && owner.IsActiveAndEnabled(); ++i) {
        const PendingHit& p = pending[static_cast<size_t>(i)];
        Collider* other = p.collider.Get();
        if (!other) continue;
        engine::ControllerColliderHit hit;
        hit.controller = &owner;
        hit.collider = other;
        hit.point = p.point;
        hit.normal = p.normal;
        hit.moveDirection = p.direction;
        hit.moveLength = p.length;
        for (const Ref<Component>& r : list) {
            if (!self.IsAlive() || !p.collider.IsAlive()) break;
            Component* c = r.Get();
            if (c && c->IsActiveAndEnabled()) PhysicsHooks::ControllerColliderHit(c, hit);
        }
    }
    // Even a mover destroyed by a hook keeps its memory until the end of the frame.
    list.clear();
    --delivering;
}

namespace {

// Which colliders stop the mover: not itself, not triggers, not layers the matrix keeps apart,
// not ignored pairs.
struct MoverFilter {
    const PhysicsWorld& world;
    const CharacterController& mover;
    const btCollisionObject* self;
    int layer;

    bool Blocks(const ColliderProxy* p) const {
        if (!p || p->trigger || p->collider == &mover || p->object == self) return false;
        const PhysicsSettings& settings = PhysicsSettings::Get();
        if (!settings.LayersCollide(layer, p->collider->GetGameObject()->GetLayer())) return false;
        return !settings.PairIgnored(&mover, p->collider);
    }

    // Before the narrow phase: a standalone object is judged at once; a body is judged per
    // collider as its hits come in.
    bool MayVisit(const btCollisionObject* object) const {
        if (!object || object == self) return false;
        HitTarget t = world.Resolve(object, -1, -1);
        if (!t.collider) return false;
        return t.collider->object != object || Blocks(t.collider);
    }
};

// Triangle meshes and height fields met by a query, set aside so the mover can go through their
// triangles itself (see TriangleSweep).
struct ConcaveList {
    static constexpr int Capacity = 8;
    std::array<const btCollisionObject*, Capacity> objects{};
    int count = 0;

    // True when the object was taken; a full list leaves the rest to Bullet.
    bool Take(const btCollisionObject* object) {
        if (!object->getCollisionShape()->isConcave() || count == Capacity) return false;
        objects[static_cast<size_t>(count++)] = object;
        return true;
    }
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(const MoverFilter& filter) : filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return filter.MayVisit(object) && !concave.Take(object);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        HitTarget t = ResolveResult(filter.world, r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!filter.Blocks(t.collider)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        target = t.collider;
        point = r.m_hitPointLocal;
        normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }

    const MoverFilter& filter;
    mutable ConcaveList concave;
    ColliderProxy* target = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

// Where the capsule is, for ruling triangles out by their planes.
struct CapsuleAt {
    btVector3 top, bottom;  // ends of the inner segment
    btScalar radius;
};

// How a capsule moving by `motion` meets the plane of triangle (a, b, c).
struct PlaneApproach {
    enum Kind { Never, Straddles, Approaches };
    Kind kind = Never;
    btVector3 normal{0, 0, 0};  // unit, on the capsule's side
    btScalar fraction = 0;      // Approaches: when the capsule's surface first reaches the plane
    btVector3 nearest{0, 0, 0};  // Approaches: the segment end nearer the plane
    bool uniqueNearest = false;  // false when the segment lies parallel to the plane
};

PlaneApproach Approach(const btVector3& a, const btVector3& b, const btVector3& c, const CapsuleAt& capsule,
                       const btVector3& motion, btScalar reach) {
    PlaneApproach p;
    btVector3 n = (b - a).cross(c - a);
    const btScalar length2 = n.length2();
    if (length2 < btScalar(1e-12)) return p;  // degenerate: nothing to touch
    n /= btSqrt(length2);
    btScalar d0 = n.dot(capsule.top - a), d1 = n.dot(capsule.bottom - a);
    if (d0 < -reach && d1 < -reach) {
        n = -n;
        d0 = -d0;
        d1 = -d1;
    } else if (!(d0 > reach && d1 > reach)) {
        p.kind = PlaneApproach::Straddles;
        return p;
    }
    const btScalar approach = -n.dot(motion);
    const btScalar gap = btMin(d0, d1) - reach;
    if (approach <= 0 || gap >= approach) return p;  // moving away, along, or not far enough
    p.kind = PlaneApproach::Approaches;
    p.normal = n;
    p.fraction = gap / approach;
    p.nearest = d0 < d1 ? capsule.top : capsule.bottom;
    p.uniqueNearest = btFabs(d0 - d1) > btScalar(1e-4);
    return p;
}

// Whether q, on the plane of (a, b, c), lies inside the triangle (edges included).
bool InsideTriangle(const btVector3& q, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 n = (b - a).cross(c - a);
    const btScalar tolerance = -btScalar(1e-6) * n.length2();
    return (b - a).cross(q - a).dot(n) >= tolerance && (c - b).cross(q - b).dot(n) >= tolerance &&
           (a - c).cross(q - c).dot(n) >= tolerance;
}

// Sweeps the capsule against the triangles of one mesh or height field. Triangles whose plane it
// does not reach in time are skipped (the floor it slides over, the ground it rises from); a
// face met square on is solved exactly; only the rest (edges, corners, triangles it straddles)
// go through Bullet's cast, after the exact ones, so that most of them are ruled out by then.
struct TriangleSweep final : btTriangleConvexcastCallback {
    TriangleSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to, const btCollisionObject* object,
                  const MoverFilter& filter, const CapsuleAt& capsule, btScalar best)
        : btTriangleConvexcastCallback(shape, from, to, object->getWorldTransform(), object->getCollisionShape()->getMargin()),
          object(object),
          filter(filter),
          capsule(capsule),
          motion(to.getOrigin() - from.getOrigin()) {
        m_hitFraction = best;
        m_allowedPenetration = 0;
    }

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        const btVector3 a = m_triangleToWorld * triangle[0], b = m_triangleToWorld * triangle[1],
                        c = m_triangleToWorld * triangle[2];
        const PlaneApproach p = Approach(a, b, c, capsule, motion, capsule.radius + m_triangleCollisionMargin);
        if (p.kind == PlaneApproach::Never) return;
        btScalar earliest = 0;
        if (p.kind == PlaneApproach::Approaches) {
            if (p.fraction >= m_hitFraction) return;
            earliest = p.fraction;
            if (p.uniqueNearest) {
                const btVector3 centre = p.nearest + motion * p.fraction;
                const btVector3 q = centre - p.normal * p.normal.dot(centre - a);
                if (InsideTriangle(q, a, b, c)) {
                    reportHit(p.normal, q, p.fraction, partId, triangleIndex);
                    return;
                }
            }
        }
        if (deferredCount == Deferred::Capacity) {
            btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
            return;
        }
        deferred.items[static_cast<size_t>(deferredCount++)] = {{triangle[0], triangle[1], triangle[2]}, partId, triangleIndex, earliest};
    }

    // The triangles that needed the full cast, once the exact hits have lowered the bar.
    void Finish() {
        for (int i = 0; i < deferredCount; ++i) {
            Deferred::Item& d = deferred.items[static_cast<size_t>(i)];
            if (d.earliest < m_hitFraction) {
                btTriangleConvexcastCallback::processTriangle(d.triangle.data(), d.part, d.index);
            }
        }
        deferredCount = 0;
    }

    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        HitTarget t = filter.world.Resolve(object, partId, triangleIndex);
        if (!filter.Blocks(t.collider)) return m_hitFraction;
        m_hitFraction = fraction;
        hitNormal = normal;
        hitPoint = point;
        target = t.collider;
        return fraction;
    }

    struct Deferred {
        static constexpr int Capacity = 48;
        struct Item {
            std::array<btVector3, 3> triangle;
            int part, index;
            btScalar earliest;
        };
        std::array<Item, Capacity> items;
    };

    const btCollisionObject* object;
    const MoverFilter& filter;
    const CapsuleAt& capsule;
    btVector3 motion;
    Deferred deferred;
    int deferredCount = 0;
    ColliderProxy* target = nullptr;
    btVector3 hitNormal{0, 0, 0}, hitPoint{0, 0, 0};
};

struct RayCallback final : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const MoverFilter& filter) : filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayVisit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        HitTarget t = ResolveResult(filter.world, r.m_collisionObject, r.m_localShapeInfo);
        if (!filter.Blocks(t.collider)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }

    const MoverFilter& filter;
    btVector3 normal{0, 0, 0};
};

// The deepest overlap of the probe capsule, with the direction that pushes the mover out.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const MoverFilter& filter, const btCollisionObject* probe) : filter(filter), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return filter.MayVisit(object) && !concave.Take(object);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        HitTarget t = probeFirst ? filter.world.Resolve(w1, part1, index1) : filter.world.Resolve(w0, part0, index0);
        if (!filter.Blocks(t.collider)) return 0;
        const btScalar d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal points from the second object towards the first.
            push = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }

    const MoverFilter& filter;
    const btCollisionObject* probe;
    mutable ConcaveList concave;
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};
};

// The deepest overlap of the probe with the triangles of one mesh or height field.
struct TriangleOverlap final : btTriangleCallback {
    TriangleOverlap(const btConvexShape* shape, const btTransform& at, const btCollisionObject* object,
                    const MoverFilter& filter, const CapsuleAt& capsule, btScalar deepest)
        : shape(shape), at(at), object(object), filter(filter), capsule(capsule), deepest(deepest) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        const btTransform& toWorld = object->getWorldTransform();
        const btVector3 a = toWorld * triangle[0], b = toWorld * triangle[1], c = toWorld * triangle[2];
        const btScalar margin = object->getCollisionShape()->getMargin();
        // Only sinking in matters: a triangle whose plane the probe does not cross is no overlap.
        if (Approach(a, b, c, capsule, btVector3(0, 0, 0), capsule.radius + margin).kind != PlaneApproach::Straddles) return;
        btTriangleShape tri(a, b, c);
        tri.setMargin(margin);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(shape, &tri, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = at;
        input.m_transformB.setIdentity();
        btPointCollector out;
        gjk.getClosestPoints(input, out, nullptr);
        if (!out.m_hasResult || out.m_distance >= deepest) return;
        if (!filter.Blocks(filter.world.Resolve(object, partId, triangleIndex).collider)) return;
        deepest = out.m_distance;
        push = out.m_normalOnBInWorld;  // from the triangle towards the probe
    }

    const btConvexShape* shape;
    btTransform at;
    const btCollisionObject* object;
    const MoverFilter& filter;
    const CapsuleAt& capsule;
    btScalar deepest;
    btVector3 push{0, 0, 0};
};

// The local box a shape covers at two placements, in the frame of `object`.
void LocalSweptBox(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                   const btCollisionObject* object, btVector3& min, btVector3& max) {
    const btTransform toLocal = object->getWorldTransform().inverse();
    btVector3 min2, max2;
    shape->getAabb(toLocal * from, min, max);
    shape->getAabb(toLocal * to, min2, max2);
    min.setMin(min2);
    max.setMax(max2);
}

// The mover's questions answered by the physics world: Bullet sweeps of the capsule grown by the
// skin, the probe's overlaps and rays, all through the mover's filter. Triangle meshes and height
// fields met by a query are gone through by the mover itself (TriangleSweep, TriangleOverlap).
class BulletMoverQueries final : public MoverQueries {
public:
    BulletMoverQueries(PhysicsWorld& world, CharacterController& mover, MoverBody& body)
        : m_World(world.GetCollisionWorld()),
          m_Body(body),
          m_Filter{world, mover, &body.object, mover.GetGameObject()->GetLayer()} {}

    MoverContact Sweep(Vec3 from, Vec3 to) override {
        MoverContact h;
        const btTransform a(btQuaternion::getIdentity(), ToBullet(from));
        const btTransform b(btQuaternion::getIdentity(), ToBullet(to));
        const btCapsuleShape* shape = m_Body.sweepShape.get();
        SweepCallback cb(m_Filter);
        m_World->convexSweepTest(shape, a, b, cb, 0.0f);
        btScalar best = cb.hasHit() && cb.target ? cb.m_closestHitFraction : btScalar(1);
        ColliderProxy* target = cb.hasHit() ? cb.target : nullptr;
        btVector3 point = cb.point, normal = cb.normal;
        const CapsuleAt capsule = At(a.getOrigin(), shape);
        for (int i = 0; i < cb.concave.count; ++i) {
            const btCollisionObject* object = cb.concave.objects[static_cast<size_t>(i)];
            TriangleSweep ts(shape, a, b, object, m_Filter, capsule, best);
            btVector3 min, max;
            LocalSweptBox(shape, a, b, object, min, max);
            static_cast<const btConcaveShape*>(object->getCollisionShape())->processAllTriangles(&ts, min, max);
            ts.Finish();
            if (ts.target) {
                best = ts.m_hitFraction;
                target = ts.target;
                point = ts.hitPoint;
                normal = ts.hitNormal;
            }
        }
        if (!target) return h;
        h.hit = true;
        h.fraction = best;
        h.point = FromBullet(point);
        h.normal = FromBullet(normal).Normalized();
        // A contact always opposes the motion that found it.
        if (Vec3::Dot(h.normal, to - from) > 0.0f) h.normal = -h.normal;
        h.collider = target->collider;
        return h;
    }

    MoverOverlap Overlap(Vec3 centre) override {
        const btTransform at(btQuaternion::getIdentity(), ToBullet(centre));
        m_Body.probe.setWorldTransform(at);
        OverlapCallback cb(m_Filter, &m_Body.probe);
        m_Filter.world.ContactTest(m_Body.probe, cb);
        btScalar deepest = cb.deepest;
        btVector3 push = cb.push;
        const btCapsuleShape* shape = m_Body.probeShape.get();
        const CapsuleAt capsule = At(at.getOrigin(), shape);
        for (int j = 0; j < cb.concave.count; ++j) {
            const btCollisionObject* object = cb.concave.objects[static_cast<size_t>(j)];
            TriangleOverlap to(shape, at, object, m_Filter, capsule, deepest);
            btVector3 min, max;
            LocalSweptBox(shape, at, at, object, min, max);
            static_cast<const btConcaveShape*>(object->getCollisionShape())->processAllTriangles(&to, min, max);
            if (to.deepest < deepest) {
                deepest = to.deepest;
                push = to.push;
            }
        }
        MoverOverlap overlap;
        overlap.distance = deepest;
        if (deepest < 0 && !push.fuzzyZero()) overlap.push = FromBullet(push.normalized());
        return overlap;
    }

    bool Ray(Vec3 from, Vec3 to, Vec3& normal) override {
        RayCallback cb(m_Filter);
        m_World->rayTest(ToBullet(from), ToBullet(to), cb);
        if (!cb.hasHit()) return false;
        normal = FromBullet(cb.normal).Normalized();
        return true;
    }

private:
    static CapsuleAt At(const btVector3& centre, const btCapsuleShape* shape) {
        const btVector3 half(0, shape->getHalfHeight(), 0);
        return {centre + half, centre - half, shape->getRadius()};
    }

    btCollisionWorld* m_World;
    MoverBody& m_Body;
    MoverFilter m_Filter;
};

}  // namespace
}  // namespace detail

using detail::PhysicsWorld;

CharacterController::CharacterController() : m_Body(std::make_unique<detail::MoverBody>(*this)) {}

CharacterController::~CharacterController() {
    // The world must let go of the collision object before it goes.
    if (detail::PhysicsWorld::ProxyOf(this)) {
        if (PhysicsWorld* world = PhysicsWorld::Get()) world->UnregisterExternal(this);
    }
}

void CharacterController::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) m_Body->Register(*world);
}

void CharacterController::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->UnregisterExternal(this);
}

void CharacterController::FollowTransform() {
    // A transform written since the last move (a teleport) must be where queries and steps look.
    // The world calls this before every query and step.
    if (GetTransform()->GetChangeCount() != m_Body->placedChange) m_Body->Place();
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
    if (!IsActiveAndEnabled()) return CollisionFlags::None;
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        if (!m_WarnedNonFinite) Log::Warning(this, "CharacterController.Move was given a non-finite displacement; it is ignored.");
        m_WarnedNonFinite = true;
        displacement = Vec3::Zero();
    }
    Transform* transform = GetTransform();
    const Vec3 start = transform->GetPosition();
    Vec3 end = start + displacement;
    CollisionFlags flags;
    if (PhysicsWorld* world = PhysicsWorld::Get()) {
        if (!PhysicsWorld::ProxyOf(this)) m_Body->Register(*world);
        world->Sync();
        detail::BulletMoverQueries queries(*world, *this, *m_Body);
        const MoveRequest request{start + m_Center, displacement, m_Grounded, Capsule()};
        const MoveResult result = SolveMove(request, queries, m_Body->hits);
        flags = result.flags;
        end = result.centre - m_Center;
    }
    if (!(end == start)) transform->SetPosition(end);
    m_Body->Place();
    m_Flags = flags;
    m_Grounded = flags.Has(CollisionFlags::Below);
    const float dt = Time::deltaTime();
    m_Velocity = dt > 0.0f ? (end - start) / dt : Vec3::Zero();
    m_Body->Deliver();
    return flags;
}

MoverCapsule CharacterController::Capsule() const {
    MoverCapsule capsule;
    capsule.height = m_Height;
    capsule.radius = m_Radius;
    capsule.skinWidth = m_SkinWidth;
    capsule.slopeLimit = m_SlopeLimit;
    capsule.stepOffset = m_StepOffset;
    return capsule;
}

bool CharacterController::AcceptDimension(float value, const char* name, float minimum, float current) const {
    if (std::isfinite(value) && value >= minimum) return true;
    Log::Warning(this, "CharacterController {0} {1} is out of range; it stays {2}.", name, value, current);
    return false;
}

void CharacterController::ShapeDimensionsChanged() {
    m_Body->BuildShapes();
    m_Body->Place();
}

void CharacterController::SetHeight(float height) {
    if (height == m_Height || !AcceptDimension(height, "height", 0.0f, m_Height)) return;
    m_Height = height;
    ShapeDimensionsChanged();
}

void CharacterController::SetRadius(float radius) {
    if (radius == m_Radius || !AcceptDimension(radius, "radius", 1e-4f, m_Radius)) return;
    m_Radius = radius;
    ShapeDimensionsChanged();
}

void CharacterController::SetSkinWidth(float width) {
    if (width == m_SkinWidth || !AcceptDimension(width, "skin width", 1e-4f, m_SkinWidth)) return;
    m_SkinWidth = width;
    ShapeDimensionsChanged();
}

void CharacterController::SetStepOffset(float height) {
    if (AcceptDimension(height, "step offset", 0.0f, m_StepOffset)) m_StepOffset = height;
}

void CharacterController::SetSlopeLimit(float degrees) {
    if (std::isfinite(degrees)) m_SlopeLimit = Mathf::Clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetCenter(Vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return;
    m_Center = center;
    m_Body->Place();
}

Bounds CharacterController::GetBounds() const {
    const Bounds local = LocalBounds();
    return Bounds(GetTransform()->GetPosition() + local.center, local.Size());
}

Bounds CharacterController::LocalBounds() const {
    const float r = m_Radius;
    return Bounds(m_Center, {2.0f * r, std::max(m_Height, 2.0f * r), 2.0f * r});
}

std::unique_ptr<detail::ColliderShape> CharacterController::CreateShape(Vec3) const {
    // The mover brings its own collision object; the world never builds a shape for it.
    return nullptr;
}

void CharacterController::Reflect(Fields<CharacterController>& f) {
    f.Base<Collider>()
        .Field("m_Height", &CharacterController::m_Height).Min(0)
        .Field("m_Radius", &CharacterController::m_Radius).Min(0)
        .Field("m_Center", &CharacterController::m_Center)
        .Field("m_SlopeLimit", &CharacterController::m_SlopeLimit)
        .Field("m_StepOffset", &CharacterController::m_StepOffset)
        .Field("m_SkinWidth", &CharacterController::m_SkinWidth).Min(0)
        .AfterLoad(&CharacterController::OnLoaded);
}

void CharacterController::OnLoaded() {
    // A value the setters would refuse falls back to the default, with the setter's warning.
    const auto check = [this](float& value, const char* name, float minimum, float fallback) {
        if (!AcceptDimension(value, name, minimum, fallback)) value = fallback;
    };
    check(m_Height, "height", 0.0f, DefaultHeight);
    check(m_Radius, "radius", 1e-4f, DefaultRadius);
    check(m_SkinWidth, "skin width", 1e-4f, DefaultSkinWidth);
    check(m_StepOffset, "step offset", 0.0f, DefaultStepOffset);
    m_SlopeLimit = std::clamp(m_SlopeLimit, 0.0f, 180.0f);
    ShapeDimensionsChanged();
}

}  // namespace engine
