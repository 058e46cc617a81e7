// The world's ray walk. Bullet's own rayTest visits every object whose box the whole ray crosses,
// in tree order, and casts a simplex against each convex shape. Here the broadphase trees are
// walked front to back with the ray cut short at the closest hit so far, boxes and spheres are
// intersected exactly, and only other shapes go through Bullet's per-shape ray test.

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

namespace {

struct RaySetup {
    btVector3 from, delta, inverse;  // inverse of delta per axis; huge where delta is 0
};

// Entry fraction of the ray into the box, or false when it misses within [0, limit].
bool EnterBox(const RaySetup& ray, const btVector3& lo, const btVector3& hi, btScalar limit, btScalar& entry) {
    btScalar tmin = 0, tmax = limit;
    for (int axis = 0; axis < 3; ++axis) {
        btScalar t0 = (lo[axis] - ray.from[axis]) * ray.inverse[axis];
        btScalar t1 = (hi[axis] - ray.from[axis]) * ray.inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    entry = tmin;
    return true;
}

RaySetup MakeRay(const btVector3& from, const btVector3& to) {
    RaySetup r;
    r.from = from;
    r.delta = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        r.inverse[axis] = r.delta[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / r.delta[axis];
    }
    return r;
}

// A ray that starts inside a solid shape does not report it, as Bullet's convex ray test does not.
bool RayBox(const RaySetup& world, const btTransform& pose, const btVector3& half, btScalar limit, btScalar& fraction,
            btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    RaySetup local = MakeRay(pose.invXform(world.from), pose.invXform(world.from + world.delta));
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        btScalar t0 = (-half[axis] - local.from[axis]) * local.inverse[axis];
        btScalar t1 = (half[axis] - local.from[axis]) * local.inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tmin) {
            tmin = t0;
            entryAxis = axis;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    if (entryAxis < 0 || tmin < 0 || tmin > limit) return false;
    btVector3 n(0, 0, 0);
    n[entryAxis] = local.delta[entryAxis] > 0 ? -1 : 1;
    fraction = tmin;
    normal = basis * n;
    return true;
}

bool RaySphere(const RaySetup& world, const btVector3& centre, btScalar radius, btScalar limit, btScalar& fraction,
               btVector3& normal) {
    const btVector3 m = world.from - centre;
    const btScalar a = world.delta.length2();
    const btScalar b = m.dot(world.delta);
    const btScalar c = m.length2() - radius * radius;
    if (c <= 0 || a <= 0) return false;  // starts inside (or no ray)
    if (b > 0) return false;             // pointing away
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > limit) return false;
    fraction = t;
    normal = (m + world.delta * t).normalized();
    return true;
}

// Forwards Bullet's per-shape results from a ray cut to `scale` of the full one, in fractions of
// the full ray, naming a compound child when the shape below gives no part of its own.
struct ScaledRay final : btCollisionWorld::RayResultCallback {
    ScaledRay(btCollisionWorld::RayResultCallback& inner, btScalar scale, int childIndex)
        : inner(inner), scale(scale), childIndex(childIndex) {
        m_flags = inner.m_flags;
        m_closestHitFraction = 1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        if (!r.m_localShapeInfo && childIndex >= 0) {
            info.m_shapePart = -1;
            info.m_triangleIndex = childIndex;
            r.m_localShapeInfo = &info;
        }
        r.m_hitFraction *= scale;
        inner.addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = std::min(btScalar(1), inner.m_closestHitFraction / scale);
        return m_closestHitFraction;
    }
    btCollisionWorld::RayResultCallback& inner;
    btScalar scale;
    int childIndex;
};

void Report(btCollisionWorld::RayResultCallback& cb, const btCollisionObject* object, int childIndex,
            btScalar fraction, const btVector3& normal) {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = childIndex;
    btCollisionWorld::LocalRayResult r(object, childIndex >= 0 ? &info : nullptr, normal, fraction);
    cb.addSingleResult(r, true);
}

void TestShape(const RaySetup& ray, const btCollisionObject* object, const btCollisionShape* shape,
               const btTransform& pose, int childIndex, btCollisionWorld::RayResultCallback& cb) {
    const btScalar limit = cb.m_closestHitFraction;
    btScalar fraction = 0;
    btVector3 normal;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            if (RayBox(ray, pose, half, limit, fraction, normal)) Report(cb, object, childIndex, fraction, normal);
            return;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
            if (RaySphere(ray, pose.getOrigin(), radius, limit, fraction, normal)) Report(cb, object, childIndex, fraction, normal);
            return;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            if (childIndex >= 0) break;  // nested compounds: leave them to Bullet
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                const btTransform childPose = pose * compound->getChildTransform(i);
                btVector3 lo, hi;
                child->getAabb(childPose, lo, hi);
                btScalar entry;
                if (!EnterBox(ray, lo, hi, cb.m_closestHitFraction, entry)) continue;
                TestShape(ray, object, child, childPose, i, cb);
                if (cb.m_closestHitFraction <= 0) return;
            }
            return;
        }
        default: break;
    }
    // Everything else through Bullet, on the ray cut to the closest hit so far.
    const btTransform from(btMatrix3x3::getIdentity(), ray.from);
    const btTransform to(btMatrix3x3::getIdentity(), ray.from + ray.delta * limit);
    ScaledRay scaled(cb, limit, childIndex);
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), shape, pose, scaled);
}

}  // namespace

void PhysicsWorld::RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    const RaySetup ray = MakeRay(from, to);
    std::vector<RayNode>& stack = m_RayStack;
    for (const btDbvt& tree : m_Broadphase->m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        btScalar entry;
        if (!EnterBox(ray, tree.m_root->volume.Mins(), tree.m_root->volume.Maxs(), cb.m_closestHitFraction, entry)) continue;
        stack.push_back({tree.m_root, entry});
        while (!stack.empty()) {
            const RayNode top = stack.back();
            stack.pop_back();
            if (top.entry > cb.m_closestHitFraction) continue;
            const btDbvtNode* node = top.node;
            if (node->isleaf()) {
                auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (!object || !cb.needsCollision(proxy)) continue;
                TestShape(ray, object, object->getCollisionShape(), object->getWorldTransform(), -1, cb);
                if (cb.m_closestHitFraction <= 0) return;
                continue;
            }
            btScalar e0 = 0, e1 = 0;
            const btDbvtNode* c0 = node->childs[0];
            const btDbvtNode* c1 = node->childs[1];
            const bool h0 = EnterBox(ray, c0->volume.Mins(), c0->volume.Maxs(), cb.m_closestHitFraction, e0);
            const bool h1 = EnterBox(ray, c1->volume.Mins(), c1->volume.Maxs(), cb.m_closestHitFraction, e1);
            // The nearer child goes on top, so it is searched first.
            if (h0 && h1) {
                if (e0 <= e1) {
                    stack.push_back({c1, e1});
                    stack.push_back({c0, e0});
                } else {
                    stack.push_back({c0, e0});
                    stack.push_back({c1, e1});
                }
            } else if (h0) {
                stack.push_back({c0, e0});
            } else if (h1) {
                stack.push_back({c1, e1});
            }
        }
    }
}

}  // namespace engine::detail
