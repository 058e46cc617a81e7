#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/content/TerrainData.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Terrain;
}

namespace Varkon::Surfaces {

// One terrain as the surface lookup sees it: where its corner is, its height and splat data and
// its texture layers in splat-map channel order. Copied when the scene's terrains are cached.
class TerrainInfo {
public:
    TerrainInfo() = default;
    // Caches the terrain's position, data and layers. A terrain without data has no layers.
    explicit TerrainInfo(engine::Terrain* terrain);
    // A terrain given by its parts (code-built terrains, tests).
    TerrainInfo(engine::Vec3 position, engine::TerrainData* data);

    // The diffuse texture of layer `index`; nullptr with no layers or an index outside them.
    const std::string* GetSplatmapPrototypeId(int index) const;
    // The splat weights of the block of `width` x `height` cells at (x, y), cell by cell, the
    // layers of one cell together, into `out` (as many as fit). Cells outside the map read the
    // nearest edge cell. Returns the number of weights written.
    int GetAlphamaps(int x, int y, int width, int height, std::span<float> out) const;

    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    engine::Terrain* GetTerrain() const;

    engine::Vec3 Position;
    engine::Ref<engine::TerrainData> Data;

private:
    engine::Ref<engine::Terrain> m_Terrain;
    std::vector<engine::TerrainLayer> m_Layers;
};

}  // namespace Varkon::Surfaces
