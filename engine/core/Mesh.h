#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// Triangle geometry shared by renderers and mesh colliders. Sub-meshes are index lists over one
// vertex array; triangle t of the whole mesh is made of the indices 3t, 3t+1, 3t+2 of the
// sub-meshes taken one after the other.
//
// Frame and winding: positions are in the engine's left-handed frame (X right, Y up, Z forward).
// A triangle's front face is the side from which its corners a, b, c run clockwise, so its
// outward normal is Cross(b - a, c - a) (the left-handed cross product). Every mesh the engine
// makes or loads (primitives, models) follows this, so renderers cull counter-clockwise faces.
// UVs have (0, 0) at the bottom-left of a texture, V up.
class Mesh final : public Asset {
public:
    explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}

    const std::vector<Vec3>& GetVertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vec3> vertices);
    const std::vector<Vec3>& GetNormals() const { return m_Normals; }
    void SetNormals(std::vector<Vec3> normals);
    const std::vector<Vec2>& GetUVs() const { return m_UVs; }
    void SetUVs(std::vector<Vec2> uvs);

    int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    // Replaces the index list of one sub-mesh, adding empty sub-meshes up to it. Indices are
    // taken three by three; a trailing incomplete triangle is dropped with a warning.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    // Empty for an index outside the mesh.
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    // Every sub-mesh's indices, concatenated.
    std::vector<uint32_t> GetTriangles() const;
    int GetTriangleCount() const;
    int GetTriangleCount(int subMesh) const;
    // The first whole-mesh triangle index of a sub-mesh.
    int GetFirstTriangle(int subMesh) const;

    // The material slot name of each sub-mesh, as authored in a model file ("" when unnamed). May
    // be shorter than the sub-mesh list (meshes made by code usually have none).
    const std::vector<std::string>& GetSubMeshMaterialNames() const { return m_SubMeshMaterialNames; }
    void SetSubMeshMaterialNames(std::vector<std::string> names) { m_SubMeshMaterialNames = std::move(names); }

    // Box around every vertex.
    Bounds GetBounds() const { return m_Bounds; }
    // Counts every change of the geometry, so users that cook it (colliders) can tell when to redo it.
    uint32_t GetVersion() const { return m_Version; }

    // Sets normals to the area-weighted average of the faces around each vertex.
    void RecalculateNormals();

    // Coarser stand-ins for the mesh seen from afar, finest first. Each gives the furthest its
    // surface strays from the shape this mesh stands for, in the mesh's own units, so a renderer
    // can draw the coarsest whose stray stays below a pixel on screen. A level must have the same
    // sub-meshes; it is held weakly, and one that is gone or differs is passed over.
    struct LevelOfDetail {
        Ref<Mesh> mesh;
        float error = 0.0f;
    };
    const std::vector<LevelOfDetail>& GetLevelsOfDetail() const { return m_LevelsOfDetail; }
    void SetLevelsOfDetail(std::vector<LevelOfDetail> levels) { m_LevelsOfDetail = std::move(levels); }

private:
    std::vector<Vec3> m_Vertices;
    std::vector<Vec3> m_Normals;
    std::vector<Vec2> m_UVs;
    std::vector<std::vector<uint32_t>> m_SubMeshes;
    std::vector<std::string> m_SubMeshMaterialNames;
    Bounds m_Bounds;
    std::vector<LevelOfDetail> m_LevelsOfDetail;
    uint32_t m_Version = 0;
};

}  // namespace engine
