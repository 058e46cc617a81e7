#pragma once

#include "engine/core/Vec3.h"

namespace engine {

class CharacterController;
class Collider;

// What the character mover touched during a move. Delivered to Component::OnControllerColliderHit
// of every enabled component on the mover's object before Move returns; the pointers are valid
// for that call only.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vec3 point;          // contact point on the surface, world space
    Vec3 normal;         // surface normal at the contact, pointing towards the mover
    Vec3 moveDirection;  // unit direction of the part of the move that made the contact
    float moveLength = 0.0f;  // distance that part travelled before the contact
};

}  // namespace engine
