#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Vec3.h"

namespace engine {

// One texture layer of a terrain: the texture that names the ground it paints (surface lookups
// compare this path) and the material its part of the terrain is drawn with.
struct TerrainLayer {
    std::string m_DiffuseTexture;
    std::string m_Material;
    static void Reflect(Fields<TerrainLayer>& f);
};

// A terrain's shape and paint, as designer data: a square grid of heights over a width x length
// area (the terrain's object sits at its corner, the grid runs along +X and +Z) and a splat map of
// one weight per layer per cell.
//
// Heights are fractions 0..1 of m_Size.y, m_HeightmapResolution samples per side, row by row
// along +Z (index z * resolution + x). Splat weights are m_AlphamapWidth x m_AlphamapHeight cells,
// row by row along +Z, the layers of one cell together (index (z * width + x) * layers + layer).
// Arrays of the wrong length are refused when the asset is checked: the terrain is then flat and
// painted with its first layer only.
class TerrainData final : public Asset {
public:
    static void Reflect(Fields<TerrainData>& f);

    explicit TerrainData(std::string name = {}) : Asset(std::move(name)) {}

    // Checks the arrays against the sizes; on a mismatch logs one line naming the asset and what
    // is wrong, and falls back (flat heights, first layer everywhere). Returns whether all was well.
    bool Validate();

    Vec3 GetSize() const { return m_Size; }  // x width, y greatest height, z length, in metres
    int HeightmapResolution() const { return m_HeightmapResolution; }
    int AlphamapWidth() const { return m_AlphamapWidth; }
    int AlphamapHeight() const { return m_AlphamapHeight; }
    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    const std::vector<TerrainLayer>& Layers() const { return m_Layers; }

    // Height in metres above the terrain's corner at a point given in metres from the corner,
    // interpolated between the grid samples; points outside the area take the nearest edge.
    float SampleHeight(float x, float z) const;
    // The layer weights of splat cell (x, z) into `weights` (one per layer, at most
    // weights.size()); a cell outside the map is clamped to the nearest edge cell. Returns the
    // number of weights written.
    int GetAlphamapWeights(int x, int z, std::span<float> weights) const;

    // Setters for code-built terrains (tests, tools); call Validate() afterwards.
    void SetSize(Vec3 size) { m_Size = size; }
    void SetHeights(int resolution, std::vector<float> heights);
    void SetAlphamaps(int width, int height, std::vector<TerrainLayer> layers, std::vector<float> weights);

private:
    Vec3 m_Size{100.0f, 10.0f, 100.0f};
    int m_HeightmapResolution = 2;
    std::vector<float> m_Heights;
    int m_AlphamapWidth = 1;
    int m_AlphamapHeight = 1;
    std::vector<TerrainLayer> m_Layers;
    std::vector<float> m_Alphamaps;
};

}  // namespace engine
