#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's Y axis. Height is the full length, caps included; a height below
// twice the radius makes a sphere. The radius scales with the larger of the X and Z scales.
class CapsuleCollider final : public Collider {
public:
    static void Reflect(Fields<CapsuleCollider>& f);

    Vec3 GetCenter() const { return m_Center; }
    void SetCenter(Vec3 center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const override;
    Bounds LocalBounds() const override;
    Vec3 ShapeCenter() const override { return m_Center; }

private:
    // Values read from a file go through the setters' checks.
    void OnLoaded();

    Vec3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
};

}  // namespace engine
