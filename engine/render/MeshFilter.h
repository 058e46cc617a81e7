#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws. The mesh is shared (built-in primitives and
// model meshes belong to the content store).
class MeshFilter : public Component {
public:
    static void Reflect(Fields<MeshFilter>& f);

    Mesh* GetSharedMesh() const { return m_Mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { m_Mesh = Ref<Mesh>(mesh); }

private:
    Ref<Mesh> m_Mesh;
};

}  // namespace engine
