/*
 * Ties a collider's lifetime to the physics world: enabling registers it, disabling unregisters
 * it, and a property change marks its shape dirty. The world is looked up afresh each time, and
 * without one these steps do nothing. GetBounds needs no registration, as it works from the local
 * box and the transform alone.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <array>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::Reflect(Fields<Collider>& f) { f.Field("m_IsTrigger", &Collider::m_IsTrigger); }

Collider::~Collider() {
    // Normally gone through OnDisable; this covers a collider freed without its hooks.
    if (m_Proxy) {
        // The derived part is already destroyed here, so Unregister must not rely on CreateShape
        // or other overrides.
        if (detail::PhysicsWorld* world = detail::PhysicsWorld::Get()) world->Unregister(this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = GetGameObject();
    return go ? go->GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::GetBounds() const {
    const Bounds local = LocalBounds();
    const Transform* t = GetTransform();
    const Vec3 lo = local.Min(), hi = local.Max();
    Bounds world(t->TransformPoint(lo), Vec3::Zero());
    for (int i = 1; i < 8; ++i) {
        // Bits of i pick the corner: 5 (binary 101) gives hi.x, lo.y, hi.z. Rotation can make any
        // corner the extreme one, so all eight count; corner 0 seeded the box.
        Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        world.Encapsulate(t->TransformPoint(corner));
    }
    return world;
}

void Collider::OnEnable() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Get()) world->Register(this);
}

void Collider::OnDisable() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Get()) world->Unregister(this);
}

void Collider::ShapeChanged() {
    // Setters can run while unregistered; then nothing is marked.
    if (!m_Proxy) return;
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Get()) world->MarkShapeDirty(this);
}

}  // namespace engine
