#include "engine/physics/TerrainCollider.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/content/TerrainData.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// The terrain data is a content reference (a terrain asset file); clones share it.
void TerrainCollider::Reflect(Fields<TerrainCollider>& f) {
    f.Base<Collider>().Field("m_TerrainData", &TerrainCollider::m_TerrainData).AfterLoad(&TerrainCollider::OnLoaded);
}

// Data set by a file is cooked like data given to SetTerrainData.
void TerrainCollider::OnLoaded() { SetTerrainData(m_TerrainData.Get()); }

TerrainData* TerrainCollider::GetTerrainData() const { return m_TerrainData.Get(); }

void TerrainCollider::SetTerrainData(TerrainData* data) {
    m_TerrainData = data;
    ShapeChanged();
}

Bounds TerrainCollider::LocalBounds() const {
    const TerrainData* data = m_TerrainData.Get();
    if (!data) return Bounds();
    const Vec3 size = data->GetSize();
    return Bounds(size * 0.5f, size);
}

// The grid as one triangle mesh in a bounding-volume tree. Bullet's own height field was measured
// against it: it answers rays straight down faster, but slanted rays and the character mover's
// sweeps (which visit a wider band of cells around the capsule) took about twice as long.
std::unique_ptr<detail::ColliderShape> TerrainCollider::CreateShape(Vec3 scale) const {
    const TerrainData* data = m_TerrainData.Get();
    // Checked data always has a sound grid; data never checked may not.
    if (!data || data->HeightmapResolution() < 2 || data->HeightmapResolution() > 4097) return nullptr;
    const int n = data->HeightmapResolution();
    const Vec3 size = data->GetSize();
    const float spacingX = size.x / static_cast<float>(n - 1), spacingZ = size.z / static_cast<float>(n - 1);
    if (!(std::isfinite(spacingX) && std::isfinite(spacingZ) && std::isfinite(size.y) && spacingX > 0.0f &&
          spacingZ > 0.0f)) {
        return nullptr;
    }

    auto shape = std::make_unique<detail::ColliderShape>();
    shape->vertices.reserve(static_cast<size_t>(n) * static_cast<size_t>(n) * 3);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) * spacingX, pz = static_cast<float>(z) * spacingZ;
            const btVector3 b = detail::ToBullet(Vec3::Scale({px, data->SampleHeight(px, pz), pz}, scale));
            shape->vertices.insert(shape->vertices.end(), {b.x(), b.y(), b.z()});
        }
    }
    // Quad (x, z) holds triangles 2 (z (n - 1) + x) and the one after: the half on its -x, +z side,
    // then the other, cut from its (x, z) corner to its (x + 1, z + 1) corner as the drawn terrain is.
    const size_t quads = static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1);
    shape->indices.reserve(quads * 6);
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
            shape->indices.insert(shape->indices.end(), {a, c, d, a, d, b});
        }
    }
    shape->partSubMesh.push_back(0);
    shape->firstTriangle.push_back(0);

    shape->BuildTriangleMesh({static_cast<int>(quads * 2)});
    return shape;
}

}  // namespace engine
