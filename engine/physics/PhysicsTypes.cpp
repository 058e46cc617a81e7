#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

// The designer fields of the physics components: these names are the keys content files use.
// Loading writes the fields before the component joins the world; the AfterLoad methods pass them
// through the setters' checks.

namespace engine {

void Collider::Reflect(Fields<Collider>& f) { f.Field("m_IsTrigger", &Collider::m_IsTrigger); }

void BoxCollider::Reflect(Fields<BoxCollider>& f) {
    f.Base<Collider>()
        .Field("m_Center", &BoxCollider::m_Center)
        .Field("m_Size", &BoxCollider::m_Size)
        .AfterLoad(&BoxCollider::OnLoaded);
}
void BoxCollider::OnLoaded() { SetSize(m_Size); }

void SphereCollider::Reflect(Fields<SphereCollider>& f) {
    f.Base<Collider>()
        .Field("m_Center", &SphereCollider::m_Center)
        .Field("m_Radius", &SphereCollider::m_Radius)
        .AfterLoad(&SphereCollider::OnLoaded);
}
void SphereCollider::OnLoaded() { SetRadius(m_Radius); }

void CapsuleCollider::Reflect(Fields<CapsuleCollider>& f) {
    f.Base<Collider>()
        .Field("m_Center", &CapsuleCollider::m_Center)
        .Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height)
        .AfterLoad(&CapsuleCollider::OnLoaded);
}
void CapsuleCollider::OnLoaded() {
    SetRadius(m_Radius);
    SetHeight(m_Height);
}

// The mesh is a content reference (a built-in mesh or a model file's mesh); clones share it.
void MeshCollider::Reflect(Fields<MeshCollider>& f) {
    f.Base<Collider>()
        .Field("m_Convex", &MeshCollider::m_Convex)
        .Field("m_Mesh", &MeshCollider::m_Mesh)
        .AfterLoad(&MeshCollider::OnLoaded);
}
// A mesh set by a file is cooked like one given to SetSharedMesh (at once if already in the world).
void MeshCollider::OnLoaded() { SetSharedMesh(m_Mesh.Get()); }

// The terrain data is a content reference (a terrain asset file); clones share it.
void TerrainCollider::Reflect(Fields<TerrainCollider>& f) {
    f.Base<Collider>().Field("m_TerrainData", &TerrainCollider::m_TerrainData).AfterLoad(&TerrainCollider::OnLoaded);
}
// Data set by a file is cooked like data given to SetTerrainData.
void TerrainCollider::OnLoaded() { SetTerrainData(m_TerrainData.Get()); }

void Rigidbody::Reflect(Fields<Rigidbody>& f) {
    f.Field("m_Mass", &Rigidbody::m_Mass)
        .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
        .Field("m_UseGravity", &Rigidbody::m_UseGravity)
        .Field("m_MaxAngularVelocity", &Rigidbody::m_MaxAngularVelocity)
        .AfterLoad(&Rigidbody::OnLoaded);
}
void Rigidbody::OnLoaded() {
    if (!(m_Mass > 0.0f)) {
        Log::Warning(this, "Rigidbody mass {0} is not positive; it stays 1.", m_Mass);
        m_Mass = 1.0f;
    }
    SetMaxAngularVelocity(m_MaxAngularVelocity);
}

void CharacterController::Reflect(Fields<CharacterController>& f) {
    f.Base<Collider>()
        .Field("m_Height", &CharacterController::m_Height)
        .Field("m_Radius", &CharacterController::m_Radius)
        .Field("m_Center", &CharacterController::m_Center)
        .Field("m_SlopeLimit", &CharacterController::m_SlopeLimit)
        .Field("m_StepOffset", &CharacterController::m_StepOffset)
        .Field("m_SkinWidth", &CharacterController::m_SkinWidth)
        .AfterLoad(&CharacterController::OnLoaded);
}
void CharacterController::OnLoaded() {
    // A value the setters would refuse falls back to the default, with the setter's warning.
    const auto check = [this](float& value, const char* name, float minimum, float fallback) {
        if (!AcceptDimension(value, name, minimum, fallback)) value = fallback;
    };
    check(m_Height, "height", 0.0f, DefaultHeight);
    check(m_Radius, "radius", 1e-4f, DefaultRadius);
    check(m_SkinWidth, "skin width", 1e-4f, DefaultSkinWidth);
    check(m_StepOffset, "step offset", 0.0f, DefaultStepOffset);
    m_SlopeLimit = std::clamp(m_SlopeLimit, 0.0f, 180.0f);
    ShapeDimensionsChanged();
}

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
