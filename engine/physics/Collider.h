#pragma once

#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace engine {

class Rigidbody;
template <class C>
class Fields;

namespace detail {
struct ColliderShape;
struct ColliderProxy;
class PhysicsWorld;
}  // namespace detail

// A shape in the physics world. Enabled colliders on active objects take part in contacts,
// triggers and queries; one under a Rigidbody (own object or an ancestor) moves with that body,
// otherwise it is static and follows its transform when code moves it.
//
// A trigger reports enter and exit instead of touching. A collider that is disabled, deactivated
// or destroyed while inside a trigger reports the exit at once, from its disabled hook, while both
// sides are still alive.
class Collider : public Behaviour {
public:
    static void Reflect(Fields<Collider>& f);

    ~Collider() override;

    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    // The Rigidbody on this object or the nearest active ancestor; nullptr when static.
    Rigidbody* attachedRigidbody() const;

    // Box around the collider in world space.
    virtual Bounds GetBounds() const;

protected:
    void OnEnable() override;
    bool ActivatesFirst() const override { return true; }
    void OnDisable() override;

    // The shape in the collider's own frame, in the physics world's convention, at the given scale
    // (the transform's lossy scale, which may be negative: a mirrored mesh is mirrored). nullptr
    // when the collider has nothing to collide with (an empty mesh).
    virtual std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const = 0;
    // The box, in the collider's own frame and unscaled, that GetBounds transforms.
    virtual Bounds LocalBounds() const = 0;
    // Offset of the shape from the transform, in the collider's own frame (scaled with it).
    virtual Vec3 ShapeCenter() const { return Vec3::Zero(); }
    // False for colliders that move on their own (the character mover): they never join a body.
    virtual bool JoinsRigidbody() const { return true; }
    // For a collider that places its own collision object (the character mover): called when the
    // world brings itself up to date, so that a transform written by code is where queries and
    // steps look.
    virtual void FollowTransform() {}
    // Asks the physics world to rebuild the shape after a property change.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;

    detail::ColliderProxy* m_Proxy = nullptr;
    bool m_IsTrigger = false;
};

}  // namespace engine
