#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform scale uses its largest component.
class SphereCollider final : public Collider {
public:
    static void Reflect(Fields<SphereCollider>& f);

    Vec3 GetCenter() const { return m_Center; }
    void SetCenter(Vec3 center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

    Bounds GetBounds() const override;

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const override;
    Bounds LocalBounds() const override { return Bounds(m_Center, Vec3::One() * (2.0f * m_Radius)); }
    Vec3 ShapeCenter() const override { return m_Center; }

private:
    // Values read from a file go through the setters' checks.
    void OnLoaded();

    Vec3 m_Center;
    float m_Radius = 0.5f;
};

}  // namespace engine
