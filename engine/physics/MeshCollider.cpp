#include "engine/physics/MeshCollider.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// The mesh is a content reference (a built-in mesh or a model file's mesh); clones share it.
void MeshCollider::Reflect(Fields<MeshCollider>& f) {
    f.Base<Collider>()
        .Field("m_Convex", &MeshCollider::m_Convex)
        .Field("m_Mesh", &MeshCollider::m_Mesh)
        .AfterLoad(&MeshCollider::OnLoaded);
}

// A mesh set by a file is cooked like one given to SetSharedMesh (at once if already in the world).
void MeshCollider::OnLoaded() { SetSharedMesh(m_Mesh.Get()); }

// Unlike SetConvex, this has no early return for an unchanged value, so setting the same mesh
// again is what picks up edited geometry.
void MeshCollider::SetSharedMesh(Mesh* mesh) {
    m_Mesh = mesh;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (m_Convex == convex) return;
    m_Convex = convex;
    ShapeChanged();
}

Bounds MeshCollider::LocalBounds() const {
    const Mesh* mesh = m_Mesh.Get();
    return mesh ? mesh->GetBounds() : Bounds();
}

std::unique_ptr<detail::ColliderShape> MeshCollider::CreateShape(Vec3 scale) const {
    const Mesh* mesh = m_Mesh.Get();
    if (!mesh || mesh->GetVertices().empty()) return nullptr;
    const std::vector<Vec3>& vertices = mesh->GetVertices();
    auto shape = std::make_unique<detail::ColliderShape>();

    if (m_Convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips a bounds update per point; the single recalcLocalAabb afterwards
        // covers them all and must not be dropped.
        for (const Vec3& v : vertices) hull->addPoint(detail::ToBullet(Vec3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        shape->shape = std::move(hull);
        return shape;
    }

    // Checked after the convex branch because a hull needs vertices only.
    if (mesh->GetTriangleCount() == 0) return nullptr;
    shape->vertices.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) {
        btVector3 b = detail::ToBullet(Vec3::Scale(v, scale));
        shape->vertices.insert(shape->vertices.end(), {b.x(), b.y(), b.z()});
    }
    // Every sub-mesh with triangles becomes one part, so a ray's part number names the sub-mesh.
    // A triangle pointing outside the vertices becomes a degenerate one: it hits nothing, and the
    // indices of the triangles after it stay those of the mesh.
    shape->indices.reserve(static_cast<size_t>(mesh->GetTriangleCount()) * 3);
    const uint32_t vertexCount = static_cast<uint32_t>(vertices.size());
    bool warned = false;
    for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) {
        const std::vector<uint32_t>& tris = mesh->GetTriangles(sub);
        if (tris.empty()) continue;
        // Skipped sub-meshes shift the part numbers: if 0 and 2 have triangles and 1 is empty,
        // partSubMesh is {0, 2} and part 1 means sub-mesh 2.
        shape->partSubMesh.push_back(sub);
        shape->firstTriangle.push_back(mesh->GetFirstTriangle(sub));
        // The bound leaves out an incomplete last triangle: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            bool valid = tris[i] < vertexCount && tris[i + 1] < vertexCount && tris[i + 2] < vertexCount;
            if (!valid && !warned) {
                Log::Warning(this, "Mesh collider on {0}: mesh {1} has triangles pointing outside its vertices",
                             GetName(), mesh->GetName());
                warned = true;
            }
            for (int k = 0; k < 3; ++k) shape->indices.push_back(valid ? static_cast<int>(tris[i + static_cast<size_t>(k)]) : 0);
        }
    }
    std::vector<int> partTriangles;
    for (const int sub : shape->partSubMesh) partTriangles.push_back(mesh->GetTriangleCount(sub));
    shape->BuildTriangleMesh(partTriangles);
    return shape;
}

}  // namespace engine
