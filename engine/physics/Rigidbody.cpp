/*
 * Gives a game object a body in the Bullet physics world and passes its settings, velocities and
 * pushes on to it. While m_Proxy is set the body is in that world: setters store the value here
 * and then update the world or the Bullet body, and the velocity getters read Bullet's live value.
 * Without a proxy, settings and velocities are only stored, while pushes and moves are dropped.
 * Forces and torques add up in the proxy until the next fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

void Rigidbody::Reflect(Fields<Rigidbody>& f) {
    f.Field("m_Mass", &Rigidbody::m_Mass).Min(0)
        .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
        .Field("m_UseGravity", &Rigidbody::m_UseGravity)
        .Field("m_MaxAngularVelocity", &Rigidbody::m_MaxAngularVelocity).Min(0)
        .AfterLoad(&Rigidbody::OnLoaded);
}

void Rigidbody::OnLoaded() {
    // Negated so that NaN is caught along with zero and negative masses.
    if (!(m_Mass > 0.0f)) {
        Log::Warning(this, "Rigidbody mass {0} is not positive; it stays 1.", m_Mass);
        m_Mass = 1.0f;
    }
    SetMaxAngularVelocity(m_MaxAngularVelocity);
}

namespace {

detail::PhysicsWorld* World() { return detail::PhysicsWorld::Get(); }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::SetMass(float mass) {
    // Zero, negative, NaN and infinite masses become a tiny positive one, so the mass set here can
    // be divided by.
    if (!(mass > 0.0f) || !std::isfinite(mass)) mass = 1e-7f;
    if (mass == m_Mass) return;
    m_Mass = mass;
    if (m_Proxy) World()->UpdateMass(*m_Proxy);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic) return;
    m_IsKinematic = kinematic;
    if (!m_Proxy) return;
    // The velocity Bullet derives from a kinematic body's moves is not momentum the body has: a
    // body let go starts at rest, plus whatever is set or added from here on.
    if (!kinematic && m_Proxy->body) {
        m_Proxy->body->setLinearVelocity(btVector3(0, 0, 0));
        m_Proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    World()->MarkBodyDirty(this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (m_UseGravity == useGravity) return;
    m_UseGravity = useGravity;
    if (m_Proxy) World()->UpdateGravity(*m_Proxy);
}

Vec3 Rigidbody::GetVelocity() const {
    if (m_Proxy && m_Proxy->body) return detail::FromBullet(m_Proxy->body->getLinearVelocity());
    return m_Velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!Finite(velocity)) return;
    m_Velocity = velocity;
    if (m_Proxy && m_Proxy->body) {
        m_Proxy->body->setLinearVelocity(detail::ToBullet(velocity));
        // Setting a velocity doesn't wake a sleeping Bullet body, so a moving one is woken here; a
        // zero velocity leaves a resting body asleep.
        if (!velocity.IsZero()) m_Proxy->body->activate(true);
    }
}

Vec3 Rigidbody::GetAngularVelocity() const {
    if (m_Proxy && m_Proxy->body) return detail::AxialFromBullet(m_Proxy->body->getAngularVelocity());
    return m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    if (!Finite(angularVelocity)) return;
    const float length = angularVelocity.Magnitude();
    // Shortens the vector to the limit and keeps its axis: with a limit of 7, a speed of 14 is
    // multiplied by 0.5.
    if (length > m_MaxAngularVelocity) angularVelocity = angularVelocity * (m_MaxAngularVelocity / length);
    m_AngularVelocity = angularVelocity;
    if (m_Proxy && m_Proxy->body) {
        m_Proxy->body->setAngularVelocity(detail::AxialToBullet(angularVelocity));
        if (!angularVelocity.IsZero()) m_Proxy->body->activate(true);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Only stores the limit; a spin already above it isn't slowed by this call.
    m_MaxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!m_Proxy || !Finite(force)) return;
    const btVector3 f = detail::ToBullet(force);
    // Each mode has its own sum because mass and step length count differently. With mass 2 and a
    // step of 0.02 s, a value of 10 changes the speed by 0.1 as Force, 0.2 as Acceleration, 5 as
    // Impulse and 10 as VelocityChange.
    switch (mode) {
        case ForceMode::Force: m_Proxy->force += f; break;
        case ForceMode::Acceleration: m_Proxy->acceleration += f; break;
        case ForceMode::Impulse: m_Proxy->impulse += f; break;
        case ForceMode::VelocityChange: m_Proxy->velocityChange += f; break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    // Turned to world space at the time of the call, so rotating the object before the step
    // doesn't redirect the push.
    AddForce(GetTransform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!m_Proxy || !Finite(torque)) return;
    const btVector3 t = detail::AxialToBullet(torque);
    switch (mode) {
        case ForceMode::Force: m_Proxy->torque += t; break;
        case ForceMode::Acceleration: m_Proxy->angularAcceleration += t; break;
        case ForceMode::Impulse: m_Proxy->angularImpulse += t; break;
        case ForceMode::VelocityChange: m_Proxy->angularVelocityChange += t; break;
    }
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(GetTransform()->TransformDirection(torque), mode);
}

// Splits an off-centre push into the same force at the origin plus a torque. A force of (0, 0, 1)
// applied one unit along +X from the origin adds the torque (0, -1, 0).
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!m_Proxy || !Finite(force) || !Finite(position)) return;
    AddForce(force, mode);
    // The same cross product in both frames: a left-handed torque from a left-handed lever.
    AddTorque(Vec3::Cross(position - GetTransform()->GetPosition(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!m_Proxy || !std::isfinite(force) || !Finite(position)) return;
    const Vec3 centre = GetTransform()->GetPosition();
    // Distance to the nearest point of the body's colliders, so that a large body near the blast
    // is pushed as hard as its near side deserves.
    std::vector<Collider*> colliders;
    GetGameObject()->GetComponentsInChildren<Collider>(colliders);
    // The centre's distance is the upper bound, and the value used when no collider counts.
    float distance = (centre - position).Magnitude();
    for (Collider* c : colliders) {
        // A child object can carry its own body, whose colliders must not bring this one closer.
        if (c->attachedRigidbody() != this || !c->IsActiveAndEnabled()) continue;
        const Bounds b = c->GetBounds();
        // Clamping to the box gives its nearest point; a blast inside the box is its own nearest
        // point, so the distance is 0 and the push has full strength.
        const Vec3 nearest = Vec3::Min(Vec3::Max(position, b.Min()), b.Max());
        distance = std::min(distance, (nearest - position).Magnitude());
    }
    float scale = 1.0f;
    if (radius > 0.0f) {
        if (distance > radius) return;
        // With radius 10 and distance 4 the scale is 0.6, so a force of 500 pushes with 300.
        scale = 1.0f - distance / radius;
    }
    // With the blast at (0, 0, 0), the centre at (3, 0, 0) and a modifier of 4, the direction
    // becomes (0.6, 0.8, 0).
    const Vec3 origin = position - Vec3::Up() * upwardsModifier;
    Vec3 direction = (centre - origin).Normalized();
    if (direction.IsZero()) direction = Vec3::Up();
    AddForce(direction * (force * scale), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!m_Proxy || !Finite(position)) return;
    m_Proxy->movePosition = position;
    // The flag marks a pending target, since any position, zero included, is a valid one. A second
    // call before the step replaces the first.
    m_Proxy->hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!m_Proxy) return;
    m_Proxy->moveRotation = rotation;
    m_Proxy->hasMoveRotation = true;
}

void Rigidbody::OnEnable() {
    if (detail::PhysicsWorld* world = World()) world->Register(this);
}

void Rigidbody::OnDisable() {
    // Velocities left here would be returned by the getters while the body is outside the world.
    m_Velocity = Vec3::Zero();
    m_AngularVelocity = Vec3::Zero();
    if (detail::PhysicsWorld* world = World()) world->Unregister(this);
}

}  // namespace engine
