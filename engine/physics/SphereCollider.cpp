/*
 * Describes a sphere to the physics code as a world-space box and as a Bullet shape, both sized by
 * the largest scale component so that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

void SphereCollider::Reflect(Fields<SphereCollider>& f) {
    f.Base<Collider>()
        .Field("m_Center", &SphereCollider::m_Center)
        .Field("m_Radius", &SphereCollider::m_Radius).Min(0)
        .AfterLoad(&SphereCollider::OnLoaded);
}

void SphereCollider::OnLoaded() { SetRadius(m_Radius); }

namespace {

float MaxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

void SphereCollider::SetCenter(Vec3 center) {
    m_Center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // A negative radius is mirrored rather than rejected: -2 becomes 2.
    m_Radius = std::fabs(radius);
    ShapeChanged();
}

Bounds SphereCollider::GetBounds() const {
    const Transform* t = GetTransform();
    // Radius 0.5 under scale (1, -3, 2) gives 1.5, hence a box 3 wide.
    const float r = m_Radius * MaxAbs(t->GetLossyScale());
    return Bounds(t->TransformPoint(m_Center), Vec3::One() * (2.0f * r));
}

std::unique_ptr<detail::ColliderShape> SphereCollider::CreateShape(Vec3 scale) const {
    auto shape = std::make_unique<detail::ColliderShape>();
    // The floor keeps a zero radius or scale from making an empty sphere. The centre is not
    // applied here; ShapeCenter reports it.
    shape->shape = std::make_unique<btSphereShape>(std::max(m_Radius * MaxAbs(scale), 1e-4f));
    return shape;
}

}  // namespace engine
