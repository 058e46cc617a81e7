/*
 * Answers scene queries and keeps the physics settings of the current context. Settings calls
 * write to the PhysicsSettings found through PhysicsSettings::Get(), which exists without a world;
 * changes to what may collide also ask an installed world to find its pairs anew. A query checks
 * its input, brings the world up to date, then hands Bullet a callback that filters by layer and
 * trigger rule and resolves each result to a collider. Ray and sphere casts keep the nearest hit
 * and turn it into a RaycastHit, while overlaps gather a list. Sweeps and overlaps share one
 * sphere owned by the world, so each sets its radius before use.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {

// The constructor relies on this to fill layerCollides, which has no initialiser of its own. It
// changes only the data and does not ask a world to refilter.
void PhysicsSettings::Reset() {
    gravity = {0.0f, -9.81f, 0.0f};
    queriesHitTriggers = true;
    // All 32 bits set in every row means each layer collides with each layer.
    std::fill(std::begin(layerCollides), std::end(layerCollides), 0xFFFFFFFFu);
    ignoredPairs.clear();
}

// Reads only row a, bit b, which is enough because IgnoreLayerCollision always writes both halves
// of the matrix. A layer out of range collides with everything; the check also keeps the array
// index and the shift in bounds.
bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return true;
    return (layerCollides[a] & (1u << b)) != 0;
}

namespace {

// Makes one key for both orders of a pair by putting the smaller id in the upper 32 bits: ids 7
// and 3, either way round, give 0x0000000300000007. Both pointers are dereferenced, so callers
// must rule out null first.
uint64_t IdPairKey(const Collider* a, const Collider* b) {
    uint32_t x = static_cast<uint32_t>(a->GetInstanceID()), y = static_cast<uint32_t>(b->GetInstanceID());
    if (x > y) std::swap(x, y);
    return (static_cast<uint64_t>(x) << 32) | y;
}

}  // namespace

// The empty test comes first so that the usual case of no ignored pairs costs no key and no hash
// lookup.
bool PhysicsSettings::PairIgnored(const Collider* a, const Collider* b) const {
    return !ignoredPairs.empty() && ignoredPairs.count(IdPairKey(a, b)) != 0;
}

// The reference belongs to the context that is current at the time of the call, so fetch it anew
// instead of keeping it.
PhysicsSettings& PhysicsSettings::Get() { return PhysicsState::Current().settings; }

}  // namespace detail

using detail::FromBullet;
using detail::PhysicsSettings;
using detail::PhysicsWorld;
using detail::ToBullet;

namespace {

// Rays and sweeps longer than this are cut to it: Bullet needs a finite end point.
constexpr float MaxQueryDistance = 1.0e5f;

// The negated comparison also catches NaN, which fails every comparison. So -1, 0 and NaN give 0,
// which callers treat as no hit, and the default infinity gives 100000.
float QueryLength(float maxDistance) {
    if (!(maxDistance > 0.0f)) return 0.0f;
    return std::min(maxDistance, MaxQueryDistance);
}

// Queries get their world here so that transforms written earlier in the frame are seen. Returns
// null when no world is installed, and callers must check for it.
PhysicsWorld* SyncedWorld() {
    PhysicsWorld* world = PhysicsWorld::Get();
    if (world) world->Sync();
    return world;
}

// Expects a resolved target (target.collider not null) and values already in the engine's frame. A
// collider without a body leaves hit.rigidbody null.
void FillHit(RaycastHit& hit, const detail::HitTarget& target, Vec3 point, Vec3 normal, float distance) {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = target.collider->collider;
    Rigidbody* body = target.collider->body ? target.collider->body->rigidbody : nullptr;
    hit.rigidbody = body;
    hit.transform = PhysicsWorld::HitTransform(*target.collider);
    hit.triangleIndex = target.triangleIndex;
    hit.subMeshIndex = target.subMeshIndex;
}

// Closest accepted hit of a ray. A body's object is visited as a whole; its colliders are
// filtered one by one as their hits come in.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    ClosestRay(const PhysicsWorld& world, LayerMask mask, QueryTriggerInteraction triggers)
        : world(world), mask(mask), triggers(triggers) {}

    // Replaces Bullet's own group and mask test. This is only the coarse check per object; a body
    // that passes may still have its colliders refused in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::QueryMayVisit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        detail::HitTarget t = detail::ResolveResult(world, result.m_collisionObject, result.m_localShapeInfo);
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider does not hide what lies behind it.
        if (!t.collider || !PhysicsWorld::QueryAccepts(*t.collider, mask, triggers)) return m_closestHitFraction;
        // Shortens the ray to this hit, so Bullet goes on looking only for nearer ones and the
        // last accepted hit is the closest.
        m_closestHitFraction = result.m_hitFraction;
        // The base class's hasHit() tests this pointer, so without it an accepted hit would count
        // as a miss.
        m_collisionObject = result.m_collisionObject;
        target = t;
        normal = detail::WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    detail::HitTarget target;
    btVector3 normal{0, 0, 0};
};

// The sweep counterpart of ClosestRay. Here hasHit() looks at whether m_closestHitFraction fell
// below 1, so no base object pointer has to be set.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    ClosestSweep(const PhysicsWorld& world, LayerMask mask, QueryTriggerInteraction triggers)
        : world(world), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::QueryMayVisit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A sweep starting inside a collider reports it at fraction 0; such colliders are not hits.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        detail::HitTarget t = detail::ResolveResult(world, result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!t.collider || !PhysicsWorld::QueryAccepts(*t.collider, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        object = result.m_hitCollisionObject;
        target = t;
        // Despite its name, Bullet gives this point in world space for a convex sweep, so unlike
        // the normal it needs no rotation.
        point = result.m_hitPointLocal;
        normal = detail::WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const btCollisionObject* object = nullptr;
    detail::HitTarget target;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

// Gathers each accepted collider once into the caller's vector, which it holds by reference and
// does not clear.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld& world, const btCollisionObject* self, LayerMask mask,
                     QueryTriggerInteraction triggers, std::vector<Collider*>& results)
        : world(world), self(self), mask(mask), triggers(triggers), results(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && PhysicsWorld::QueryMayVisit(object, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        // Bullet can also report points where the shapes are near but still apart. A distance of 0
        // is touching and counts; below 0 is overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can arrive as either side of the contact, so the other side is the one to
        // resolve.
        const bool firstIsSelf = w0->getCollisionObject() == self;
        detail::HitTarget t = firstIsSelf ? world.Resolve(w1, part1, index1) : world.Resolve(w0, part0, index0);
        if (!t.collider || !PhysicsWorld::QueryAccepts(*t.collider, mask, triggers)) return 0;
        Collider* c = t.collider->collider;
        // One collider can yield several contact points, for instance one per triangle of a mesh,
        // so repeats are dropped. The linear search keeps the order in which colliders were found.
        if (std::find(results.begin(), results.end(), c) == results.end()) results.push_back(c);
        return 0;
    }

    const PhysicsWorld& world;
    const btCollisionObject* self;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>& results;
};

}  // namespace

// The listed layer pairs are added to those already ignored; pairs missing from the list are not
// switched back on.
void Physics::ApplySettings(const ProjectSettings& settings) {
    SetGravity(settings.m_Gravity);
    SetQueriesHitTriggers(settings.m_QueriesHitTriggers);
    for (const ProjectSettings::LayerPair& p : settings.m_IgnoredLayerCollisions) IgnoreLayerCollision(p.m_A, p.m_B);
}

Vec3 Physics::gravity() { return PhysicsSettings::Get().gravity; }
// Only stores the value, so it can be set before a world exists.
void Physics::SetGravity(Vec3 gravity) { PhysicsSettings::Get().gravity = gravity; }
bool Physics::queriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSettings::Get().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerMask::IsValidLayer(layerA) || !LayerMask::IsValidLayer(layerB)) return;
    PhysicsSettings& s = PhysicsSettings::Get();
    const bool collides = (s.layerCollides[layerA] & (1u << layerB)) != 0;
    // Stops when the matrix already says what is asked: a pair that collides (true) with ignore
    // false needs no change. This spares the world a needless refilter.
    if (collides != ignore) return;
    if (ignore) {
        // Both halves are written to keep the matrix symmetric, which LayersCollide depends on.
        // For a layer paired with itself the two lines touch the same bit.
        s.layerCollides[layerA] &= ~(1u << layerB);
        s.layerCollides[layerB] &= ~(1u << layerA);
    } else {
        s.layerCollides[layerA] |= 1u << layerB;
        s.layerCollides[layerB] |= 1u << layerA;
    }
    // This only marks the filters as dirty; the pairs themselves are dropped and found again
    // later.
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer out of range gives false, since LayersCollide lets such layers collide.
    return !PhysicsSettings::Get().LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    PhysicsSettings& s = PhysicsSettings::Get();
    const uint64_t key = detail::IdPairKey(a, b);
    // insert reports whether the key was new and erase how many it removed, so repeating a call
    // changes nothing and skips the refilter.
    const bool changed = ignore ? s.ignoredPairs.insert(key).second : s.ignoredPairs.erase(key) != 0;
    if (!changed) return;
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Refilter(a, b);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && PhysicsSettings::Get().PairIgnored(a, b);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    // With a unit direction, a hit fraction times the length is a distance in metres. Bad input
    // returns before the world is synced, and on every false return `hit` is left as it was.
    const Vec3 dir = direction.Normalized();
    const float length = QueryLength(maxDistance);
    if (dir.IsZero() || length <= 0.0f) return false;
    PhysicsWorld* world = SyncedWorld();
    if (!world) return false;
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    ClosestRay cb(*world, mask, triggers);
    world->RayTest(from, to, cb);
    if (!cb.hasHit() || !cb.target.collider) return false;
    // A length of 20 and a fraction of 0.25 give 5 metres. The ray callback carries no hit point,
    // so it is worked out from the origin and this distance.
    const float distance = cb.m_closestHitFraction * length;
    FillHit(hit, cb.target, origin + dir * distance, FromBullet(cb.normal).Normalized(), distance);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, LayerMask mask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, mask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, QueryTriggerInteraction triggers) {
    const Vec3 d = end - start;
    // The unnormalised difference serves as the direction and its magnitude as the reach. When
    // start equals end both are zero, so the result is false.
    return Raycast(start, d, hit, d.Magnitude(), mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
    const Vec3 dir = direction.Normalized();
    const float length = QueryLength(maxDistance);
    if (dir.IsZero() || length <= 0.0f || !(radius > 0.0f)) return false;
    PhysicsWorld* world = SyncedWorld();
    if (!world) return false;
    btSphereShape& sphere = world->QuerySphere();
    // The sphere is shared between queries and keeps the radius of the last one, so it must be set
    // before each sweep.
    sphere.setUnscaledRadius(radius);
    // Both ends have the same rotation, so the sphere is moved in a straight line without turning.
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
    ClosestSweep cb(*world, mask, triggers);
    world->GetCollisionWorld()->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.target.collider) return false;
    const float distance = cb.m_closestHitFraction * length;
    FillHit(hit, cb.target, FromBullet(cb.point), FromBullet(cb.normal).Normalized(), distance);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, mask, triggers);
}

int Physics::OverlapSphere(Vec3 position, float radius, std::vector<Collider*>& results, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    // Cleared before any check, so a bad radius or an absent world leaves the caller an empty
    // list, not an old one.
    results.clear();
    if (!(radius > 0.0f)) return 0;
    PhysicsWorld* world = SyncedWorld();
    if (!world) return 0;
    btSphereShape& sphere = world->QuerySphere();
    sphere.setUnscaledRadius(radius);
    btCollisionObject& probe = world->QueryObject();
    // The probe is reused as well, so its place must be set on each call, before ContactTest reads
    // it.
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    OverlapCollector cb(*world, &probe, mask, triggers, results);
    world->ContactTest(probe, cb);
    return static_cast<int>(results.size());
}

// Syncing is a side effect of fetching the world; the pointer is dropped, and without a world
// nothing happens.
void Physics::SyncTransforms() { SyncedWorld(); }

}  // namespace engine
