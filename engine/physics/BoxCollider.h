/*
 * A box-shaped collider given by a centre and full edge lengths, from which it builds its Bullet
 * shape and local bounds.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    static void Reflect(Fields<BoxCollider>& f);

    Vec3 GetCenter() const { return m_Center; }
    void SetCenter(Vec3 center);
    Vec3 GetSize() const { return m_Size; }
    // Negative lengths lose their sign: (-2, 1, 1) is stored as (2, 1, 1).
    void SetSize(Vec3 size);

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const override;
    Bounds LocalBounds() const override { return Bounds(m_Center, m_Size); }
    Vec3 ShapeCenter() const override { return m_Center; }

private:
    // Values read from a file go through the setters' checks.
    void OnLoaded();

    Vec3 m_Center;
    Vec3 m_Size{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
