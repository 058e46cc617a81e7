/*
 * Keeps a capsule's dimensions as magnitudes, reports each change through ShapeChanged, and builds
 * the Bullet shape from them with the object's scale applied.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

void CapsuleCollider::Reflect(Fields<CapsuleCollider>& f) {
    f.Base<Collider>()
        .Field("m_Center", &CapsuleCollider::m_Center)
        .Field("m_Radius", &CapsuleCollider::m_Radius).Min(0)
        .Field("m_Height", &CapsuleCollider::m_Height).Min(0)
        .AfterLoad(&CapsuleCollider::OnLoaded);
}

void CapsuleCollider::OnLoaded() {
    SetRadius(m_Radius);
    SetHeight(m_Height);
}

void CapsuleCollider::SetCenter(Vec3 center) {
    m_Center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = std::fabs(height);
    ShapeChanged();
}

Bounds CapsuleCollider::LocalBounds() const {
    // Unscaled, with the same floor as the shape: radius 0.5 and height 0.6 give a 1 x 1 x 1 box.
    const float h = std::max(m_Height, 2.0f * m_Radius);
    return Bounds(m_Center, {2.0f * m_Radius, h, 2.0f * m_Radius});
}

std::unique_ptr<detail::ColliderShape> CapsuleCollider::CreateShape(Vec3 scale) const {
    // Absolute values accept mirrored scales; the floor keeps a zero radius or scale from giving
    // an empty shape.
    const float radius = std::max(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-4f);
    const float height = m_Height * std::fabs(scale.y);
    auto shape = std::make_unique<detail::ColliderShape>();
    // Bullet wants the length between the cap centres: radius 0.5, height 2 at scale (1, 2, 1)
    // gives 4 - 1 = 3.
    shape->shape = std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
    return shape;
}

}  // namespace engine
