/*
 * Stores vertex and index data and keeps the values derived from it in step: setting vertices
 * rebuilds the bounds, and setting vertices or triangles raises the version. Indices are not
 * checked against the vertex count on entry, so the two can be set in either order. Normals do not
 * follow geometry changes by themselves; RecalculateNormals needs both vertices and triangles in
 * place first.
 */
#include "engine/core/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    m_Vertices = std::move(vertices);
    m_Bounds = {};
    if (!m_Vertices.empty()) {
        // Starting from the first vertex instead of zero keeps the origin out of the box when the
        // mesh lies away from it.
        Vec3 lo = m_Vertices[0], hi = m_Vertices[0];
        for (const Vec3& v : m_Vertices) {
            lo = Vec3::Min(lo, v);
            hi = Vec3::Max(hi, v);
        }
        m_Bounds = Bounds::FromMinMax(lo, hi);
    }
    ++m_Version;
}

void Mesh::SetNormals(std::vector<Vec3> normals) { m_Normals = std::move(normals); }

void Mesh::SetUVs(std::vector<Vec2> uvs) { m_UVs = std::move(uvs); }

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Log::Error(this, "Mesh {0}: sub-mesh index {1} is negative", GetName(), subMesh);
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Warning(this, "Mesh {0}: sub-mesh {1} has {2} indices, not a multiple of 3", GetName(), subMesh,
                     indices.size());
        // With 7 indices, 7 - 7 % 3 leaves 6, which is two whole triangles.
        indices.resize(indices.size() - indices.size() % 3);
    }
    if (static_cast<size_t>(subMesh) >= m_SubMeshes.size()) m_SubMeshes.resize(static_cast<size_t>(subMesh) + 1);
    m_SubMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    ++m_Version;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<uint32_t> empty;
    if (subMesh < 0 || subMesh >= GetSubMeshCount()) return empty;
    return m_SubMeshes[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::GetTriangles() const {
    std::vector<uint32_t> all;
    all.reserve(static_cast<size_t>(GetTriangleCount()) * 3);
    for (const auto& sub : m_SubMeshes) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

int Mesh::GetTriangleCount() const {
    size_t n = 0;
    for (const auto& sub : m_SubMeshes) n += sub.size() / 3;
    return static_cast<int>(n);
}

int Mesh::GetTriangleCount(int subMesh) const { return static_cast<int>(GetTriangles(subMesh).size() / 3); }

// Sub-meshes of 2, 5 and 1 triangles start at 0, 2 and 7. An index past the end gives the total
// count, a negative one gives 0.
int Mesh::GetFirstTriangle(int subMesh) const {
    int first = 0;
    for (int i = 0; i < subMesh && i < GetSubMeshCount(); ++i) first += GetTriangleCount(i);
    return first;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(m_Vertices.size());
    for (const auto& sub : m_SubMeshes) {
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
            // Indices may point past the vertex array, for example after a shorter one was set;
            // such a triangle adds nothing.
            if (a >= m_Vertices.size() || b >= m_Vertices.size() || c >= m_Vertices.size()) continue;
            // Clockwise triangles face the viewer in the left-handed frame.
            Vec3 n = Vec3::Cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
            // The cross product's length is twice the triangle's area, so summing it before
            // normalizing gives larger faces more weight.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vec3& n : normals) n = n.Normalized();
    m_Normals = std::move(normals);
}

}  // namespace engine
