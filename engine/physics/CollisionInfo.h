#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point;
    // Points away from the other collider, towards the object that receives the report.
    Vec3 normal;
};

// What a collision-begin report tells one side about the other.
struct CollisionInfo {
    static constexpr int MaxContacts = 4;

    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's body; none for a static collider
    // Velocity of the other body relative to this one just before the step that made the contact
    // (linear velocities only); its length is the impact speed.
    Vec3 relativeVelocity;
    std::array<ContactPoint, MaxContacts> contacts{};
    int contactCount = 0;

    int GetContactCount() const { return contactCount; }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
