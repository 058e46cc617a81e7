#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

template <class C>
class Fields;

namespace detail {
struct BodyProxy;
class PhysicsWorld;
}  // namespace detail

// How an added force changes the body's motion at the next fixed step.
enum class ForceMode {
    Force,           // newtons, applied over one fixed step: dv = F * dt / m
    Acceleration,    // dv = a * dt, whatever the mass
    Impulse,         // newton-seconds: dv = J / m
    VelocityChange,  // dv as given, whatever the mass
};

// Moves its object (and the colliders on it and below it) under forces, gravity and contacts.
// Forces added during a frame act at the next fixed step. Deactivating the object clears the
// body's velocity, angular velocity and pending forces, so a pooled object comes back at rest.
// The centre of mass is the object's origin.
class Rigidbody final : public Component {
public:
    static void Reflect(Fields<Rigidbody>& f);

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    // A kinematic body moves only where code puts it (transform or MovePosition) and pushes
    // dynamic bodies out of the way. Turned dynamic, it starts at rest.
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);

    Vec3 GetVelocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second about the world axes (left-handed: positive about up turns right).
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);
    // Radians per second; the angular speed is clamped to it after each step.
    float GetMaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position`, applied at the centre of mass. Its size falls off linearly with
    // the distance from `position` to the nearest point of the body's collider bounds, to 0 at
    // `radius` (no fall-off with a radius of 0). Its direction comes from a point
    // `upwardsModifier` below `position`, which lifts the push.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies: the pose to take at the next fixed step.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Whether the body is in the physics world (enabled on an active object with physics installed).
    bool IsSimulated() const { return m_Proxy != nullptr; }

protected:
    void OnEnable() override;
    bool ActivatesFirst() const override { return true; }
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;

    // Values read from a file go through the setters' checks.
    void OnLoaded();

    detail::BodyProxy* m_Proxy = nullptr;
    float m_Mass = 1.0f;
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    float m_MaxAngularVelocity = 7.0f;
    // Kept while the body is outside the world; the world holds the live values otherwise.
    Vec3 m_Velocity;
    Vec3 m_AngularVelocity;
};

}  // namespace engine
