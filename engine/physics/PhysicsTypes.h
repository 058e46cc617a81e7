#pragma once

namespace engine {

// Registers the physics components (the colliders, the character mover, Rigidbody) with their
// designer fields, so content files can place them. PhysicsSystem::Install calls it; calling it
// again is harmless.
void RegisterPhysicsTypes();

}  // namespace engine
