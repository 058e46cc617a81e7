#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// A collider made from a shared Mesh. Non-convex, it is the triangle surface itself, and ray hits
// report the whole-mesh triangle index and the sub-mesh; convex, it is the hull of the vertices.
// Changing the mesh's geometry afterwards takes effect after SetSharedMesh is called again.
// Content files set the mesh as {"asset": "builtin/Cube"} or {"asset": "models/X.gltf"}; clones
// share the original's mesh.
class MeshCollider final : public Collider {
public:
    static void Reflect(Fields<MeshCollider>& f);

    Mesh* GetSharedMesh() const { return m_Mesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    bool IsConvex() const { return m_Convex; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const override;
    Bounds LocalBounds() const override;

private:
    void OnLoaded();

    Ref<Mesh> m_Mesh;
    bool m_Convex = false;
};

}  // namespace engine
