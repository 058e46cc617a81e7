#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

void BoxCollider::Reflect(Fields<BoxCollider>& f) {
    f.Base<Collider>()
        .Field("m_Center", &BoxCollider::m_Center)
        .Field("m_Size", &BoxCollider::m_Size).Min(0)
        .AfterLoad(&BoxCollider::OnLoaded);
}

void BoxCollider::OnLoaded() { SetSize(m_Size); }

void BoxCollider::SetCenter(Vec3 center) {
    m_Center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    m_Size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

std::unique_ptr<detail::ColliderShape> BoxCollider::CreateShape(Vec3 scale) const {
    // Bullet keeps the margin inside the box; a thin box gets a thinner margin so that its
    // faces stay where the designer put them.
    constexpr float minHalf = 1e-4f;
    btVector3 half(std::max(m_Size.x * std::fabs(scale.x) * 0.5f, minHalf),
                   std::max(m_Size.y * std::fabs(scale.y) * 0.5f, minHalf),
                   std::max(m_Size.z * std::fabs(scale.z) * 0.5f, minHalf));
    auto shape = std::make_unique<detail::ColliderShape>();
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
    shape->shape = std::move(box);
    return shape;
}

}  // namespace engine
