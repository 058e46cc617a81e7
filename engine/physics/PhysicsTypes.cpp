#include "engine/physics/PhysicsTypes.h"

#include "engine/content/Reflection.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

// The physics components content files may name. Each component's designer fields are in its own
// .cpp: loading writes them before the component joins the world, and the AfterLoad methods pass
// them through the setters' checks.

namespace engine {

void RegisterPhysicsTypes() {
    RegisterType<Collider>("Collider");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<TerrainCollider>("TerrainCollider");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<CharacterController>("CharacterController");
}

}  // namespace engine
