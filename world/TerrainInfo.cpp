/*
 * Takes a terrain's position, data reference and layer list once, at construction. Layer textures
 * are then answered from the copied list, while splat weights are read from the referenced data at
 * each call.
 */
#include "world/TerrainInfo.h"

#include "engine/core/Transform.h"
#include "engine/render/Terrain.h"

namespace Varkon::Surfaces {

TerrainInfo::TerrainInfo(engine::Terrain* terrain)
    : TerrainInfo(terrain ? terrain->GetTransform()->GetPosition() : engine::Vec3{},
                  terrain ? terrain->GetTerrainData() : nullptr) {
    // Set in the body because a delegating constructor cannot also initialise members in its list.
    m_Terrain = terrain;
}

TerrainInfo::TerrainInfo(engine::Vec3 position, engine::TerrainData* data) : Position(position), Data(data) {
    if (data) m_Layers = data->Layers();
}

engine::Terrain* TerrainInfo::GetTerrain() const { return m_Terrain.Get(); }

const std::string* TerrainInfo::GetSplatmapPrototypeId(int index) const {
    if (index < 0 || index >= LayerCount()) return nullptr;
    // Points into m_Layers, so it must not outlive this object.
    return &m_Layers[static_cast<size_t>(index)].m_DiffuseTexture;
}

int TerrainInfo::GetAlphamaps(int x, int y, int width, int height, std::span<float> out) const {
    const engine::TerrainData* data = Data.Get();
    if (!data || width <= 0 || height <= 0) return 0;
    int written = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Checked before subspan, whose offset must not pass the end of the span.
            if (static_cast<size_t>(written) >= out.size()) return written;
            // With 3 weights per cell, the second cell starts at out[3].
            written += data->GetAlphamapWeights(x + column, y + row, out.subspan(static_cast<size_t>(written)));
        }
    }
    return written;
}

}  // namespace Varkon::Surfaces
