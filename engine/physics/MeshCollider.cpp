#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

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
        for (const Vec3& v : vertices) hull->addPoint(detail::ToBullet(Vec3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        shape->shape = std::move(hull);
        return shape;
    }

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
        shape->partSubMesh.push_back(sub);
        shape->firstTriangle.push_back(mesh->GetFirstTriangle(sub));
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
    shape->triangles = std::make_unique<btTriangleIndexVertexArray>();
    size_t offset = 0;
    for (size_t part = 0; part < shape->partSubMesh.size(); ++part) {
        const int count = mesh->GetTriangleCount(shape->partSubMesh[part]);
        btIndexedMesh indexed;
        indexed.m_numTriangles = count;
        indexed.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(shape->indices.data() + offset);
        indexed.m_triangleIndexStride = 3 * sizeof(int);
        indexed.m_numVertices = static_cast<int>(vertices.size());
        indexed.m_vertexBase = reinterpret_cast<const unsigned char*>(shape->vertices.data());
        indexed.m_vertexStride = 3 * sizeof(btScalar);
        indexed.m_indexType = PHY_INTEGER;
        indexed.m_vertexType = PHY_FLOAT;
        shape->triangles->addIndexedMesh(indexed, PHY_INTEGER);
        offset += static_cast<size_t>(count) * 3;
    }
    shape->shape = std::make_unique<btBvhTriangleMeshShape>(shape->triangles.get(), true);
    shape->triangleMesh = true;
    return shape;
}

}  // namespace engine
