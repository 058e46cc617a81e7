#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The record of a ray, line or sweep hit. Only meaningful when the query returned true.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's body (own object or nearest ancestor), if any
    // The body's transform when the collider has a body, otherwise the collider's own transform.
    Ref<Transform> transform;
    // For non-convex mesh colliders: the whole-mesh triangle index and the sub-mesh it lies in.
    int triangleIndex = -1;
    int subMeshIndex = -1;
};

}  // namespace engine
