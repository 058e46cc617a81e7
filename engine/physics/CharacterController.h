#pragma once

#include <memory>

#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"

namespace engine {

struct MoverCapsule;

namespace detail {
struct MoverBody;
}

// A capsule moved by code rather than by forces. Move sweeps it through the world, sliding along
// what it meets, climbing steps up to the step offset and refusing slopes steeper than the slope
// limit, and keeps it the skin width away from surfaces. The capsule always stands upright along
// world Y, centred at the transform's position plus the centre offset (world axes; the
// transform's rotation and scale do not change it).
//
// It is a collider like the others: triggers see it, queries hit it, and dynamic bodies bump into
// it. It does not collide with triggers, with layers the layer matrix keeps apart, or with
// colliders it is told to ignore. It does not push bodies.
//
// Writing the transform's position moves it at once: the next Move starts from there.
//
// The move itself is worked out by SolveMove (MoverSolver.h) with the world's sweeps as its only
// view of the scene.
class CharacterController final : public Collider {
public:
    static void Reflect(Fields<CharacterController>& f);

    CharacterController();
    ~CharacterController() override;

    // Moves by `displacement` (already scaled by the frame time) and reports what it touched.
    // Hit notifications go out before it returns. A disabled mover, or one on an inactive
    // object, does nothing and returns None.
    CollisionFlags Move(Vec3 displacement);

    // Whether the last move touched the ground (reported Below).
    bool isGrounded() const { return m_Grounded; }
    bool IsGrounded() const { return m_Grounded; }
    CollisionFlags GetCollisionFlags() const { return m_Flags; }
    // What the last move actually travelled, divided by that frame's time.
    Vec3 GetVelocity() const { return m_Velocity; }

    // Full height, caps included; below twice the radius the capsule is a sphere.
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    Vec3 GetCenter() const { return m_Center; }
    void SetCenter(Vec3 center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    // Steepest walkable slope, in degrees. Steeper surfaces act as walls when walked into.
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    // Highest step climbed without a jump.
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float height);
    // Gap kept between the capsule and the surfaces it touches.
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float width);

    Bounds GetBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const override;
    Bounds LocalBounds() const override;
    Vec3 ShapeCenter() const override { return m_Center; }
    bool JoinsRigidbody() const override { return false; }
    void FollowTransform() override;

private:
    friend struct detail::MoverBody;

    // Values read from a file go through the setters' checks.
    void OnLoaded();
    bool AcceptDimension(float value, const char* name, float minimum, float current) const;
    MoverCapsule Capsule() const;
    void ShapeDimensionsChanged();

    static constexpr float DefaultHeight = 2.0f;
    static constexpr float DefaultRadius = 0.5f;
    static constexpr float DefaultStepOffset = 0.3f;
    static constexpr float DefaultSkinWidth = 0.08f;

    float m_Height = DefaultHeight;
    float m_Radius = DefaultRadius;
    Vec3 m_Center;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = DefaultStepOffset;
    float m_SkinWidth = DefaultSkinWidth;

    CollisionFlags m_Flags;
    bool m_Grounded = false;
    Vec3 m_Velocity;
    bool m_WarnedNonFinite = false;

    std::unique_ptr<detail::MoverBody> m_Body;
};

}  // namespace engine
