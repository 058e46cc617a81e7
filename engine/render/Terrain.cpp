#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The heights at the grid points, in metres, row by row along +Z.
std::vector<float> GridHeights(const TerrainData& data, float spacingX, float spacingZ) {
    const int n = data.HeightmapResolution();
    std::vector<float> heights(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            heights[static_cast<size_t>(z * n + x)] =
                data.SampleHeight(static_cast<float>(x) * spacingX, static_cast<float>(z) * spacingZ);
        }
    }
    return heights;
}

// Whether the data can be drawn at all: checked data always can, data never checked perhaps not.
bool Drawable(const TerrainData& data) {
    const Vec3 size = data.GetSize();
    return data.HeightmapResolution() >= 2 && data.HeightmapResolution() <= 4097 && size.x > 0.0f && size.z > 0.0f &&
           std::isfinite(size.x) && std::isfinite(size.z) && std::isfinite(size.y);
}

// The layer weighing most in the splat cell under a point (metres from the corner); the lower
// layer on a tie, 0 without layers.
int HeaviestLayer(const TerrainData& data, float x, float z, std::span<float> scratch) {
    const Vec3 size = data.GetSize();
    const int cx = static_cast<int>(std::min(x / size.x, 1.0f) * static_cast<float>(data.AlphamapWidth()));
    const int cz = static_cast<int>(std::min(z / size.z, 1.0f) * static_cast<float>(data.AlphamapHeight()));
    const int count = data.GetAlphamapWeights(cx, cz, scratch);
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (scratch[static_cast<size_t>(i)] > scratch[static_cast<size_t>(best)]) best = i;
    }
    return best;
}

}  // namespace

void Terrain::Reflect(Fields<Terrain>& f) { f.Base<Renderer>().Field("m_TerrainData", &Terrain::m_TerrainData); }

Terrain::Terrain() = default;
Terrain::~Terrain() = default;

void Terrain::SetTerrainData(TerrainData* data) {
    m_TerrainData = data;
    Rebuild();
}

Mesh* Terrain::GetDrawnMesh() const {
    return m_TerrainData && m_Mesh && !m_Mesh->GetVertices().empty() ? m_Mesh.get() : nullptr;
}

void Terrain::OnEnable() {
    // Data set by a file or copied by a clone is built on the first enable.
    const TerrainData* data = m_TerrainData.Get();
    if ((data ? data->GetInstanceID() : 0) != m_BuiltFrom) Rebuild();
    Renderer::OnEnable();
}

void Terrain::Rebuild() {
    const TerrainData* data = m_TerrainData.Get();
    m_BuiltFrom = data ? data->GetInstanceID() : 0;
    if (!data || !Drawable(*data)) {
        if (data) {
            Log::Warning(this, "Terrain on {0}: data '{1}' has no area or no sound grid (was it checked?); nothing is drawn.",
                         GetGameObject() ? GetGameObject()->GetName() : std::string(), data->GetName());
        }
        // Emptied rather than dropped: the mesh (and its GPU copy) serves the next build.
        if (m_Mesh) {
            m_Mesh->SetVertices({});
            for (int i = 0; i < m_Mesh->GetSubMeshCount(); ++i) m_Mesh->SetTriangles({}, i);
        }
        SetSharedMaterials({});
        return;
    }
    // One mesh for the component's life, rebuilt in place, so the renderer's GPU copy is reused.
    if (!m_Mesh) m_Mesh = std::make_unique<Mesh>();
    m_Mesh->SetName("Terrain " + data->GetName());

    const int n = data->HeightmapResolution();
    const Vec3 size = data->GetSize();
    const float spacingX = size.x / static_cast<float>(n - 1), spacingZ = size.z / static_cast<float>(n - 1);
    const std::vector<float> heights = GridHeights(*data, spacingX, spacingZ);
    auto height = [&](int x, int z) {
        return heights[static_cast<size_t>(std::clamp(z, 0, n - 1) * n + std::clamp(x, 0, n - 1))];
    };

    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    vertices.reserve(heights.size());
    normals.reserve(heights.size());
    uvs.reserve(heights.size());
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) * spacingX, pz = static_cast<float>(z) * spacingZ;
            vertices.push_back({px, height(x, z), pz});
            // The slope from the neighbours on each side (one-sided at the edges).
            const float runX = static_cast<float>(std::min(x + 1, n - 1) - std::max(x - 1, 0)) * spacingX;
            const float runZ = static_cast<float>(std::min(z + 1, n - 1) - std::max(z - 1, 0)) * spacingZ;
            const float slopeX = (height(x + 1, z) - height(x - 1, z)) / runX;
            const float slopeZ = (height(x, z + 1) - height(x, z - 1)) / runZ;
            normals.push_back(Vec3{-slopeX, 1.0f, -slopeZ}.Normalized());
            uvs.push_back({px / size.x, pz / size.z});
        }
    }

    // Every quad is cut along the diagonal from its (x, z) corner to its (x + 1, z + 1) corner, as
    // the terrain collider cuts it, so the drawn ground is the ground walked on.
    // Corners run clockwise seen from above: the front faces up.
    const int layers = std::max(data->LayerCount(), 1);
    std::vector<std::vector<uint32_t>> subMeshes(static_cast<size_t>(layers));
    std::vector<float> scratch(static_cast<size_t>(layers));
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * n + x), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
            const float x0 = static_cast<float>(x) * spacingX, z0 = static_cast<float>(z) * spacingZ;
            // Triangle (a, c, d) lies over the quad's -x, +z side; (a, d, b) over its +x, -z side.
            const int upper = HeaviestLayer(*data, x0 + spacingX / 3.0f, z0 + spacingZ * 2.0f / 3.0f, scratch);
            const int lower = HeaviestLayer(*data, x0 + spacingX * 2.0f / 3.0f, z0 + spacingZ / 3.0f, scratch);
            subMeshes[static_cast<size_t>(upper)].insert(subMeshes[static_cast<size_t>(upper)].end(), {a, c, d});
            subMeshes[static_cast<size_t>(lower)].insert(subMeshes[static_cast<size_t>(lower)].end(), {a, d, b});
        }
    }

    m_Mesh->SetNormals(std::move(normals));
    m_Mesh->SetUVs(std::move(uvs));
    m_Mesh->SetVertices(std::move(vertices));
    // Sub-meshes left over from data with more layers are emptied (empty ones draw nothing).
    const int previous = m_Mesh->GetSubMeshCount();
    for (int i = 0; i < std::max(layers, previous); ++i) {
        m_Mesh->SetTriangles(i < layers ? std::move(subMeshes[static_cast<size_t>(i)]) : std::vector<uint32_t>{}, i);
    }

    std::vector<Ref<Material>> materials;
    for (const TerrainLayer& layer : data->Layers()) {
        Material* material = nullptr;
        if (!layer.m_Material.empty()) {
            Asset* asset = Content::LoadAsset(layer.m_Material);
            material = dynamic_cast<Material*>(asset);
            if (asset && !material) {
                Log::Error(this, "Terrain on {0}: layer material '{1}' of {2} is not a material; the layer draws grey.",
                           GetGameObject() ? GetGameObject()->GetName() : std::string(), layer.m_Material,
                           data->GetName());
            }
        }
        materials.emplace_back(material);
    }
    SetSharedMaterials(std::move(materials));
}

}  // namespace engine
