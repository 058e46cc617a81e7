#pragma once

#include <memory>

#include "engine/content/TerrainData.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a terrain: a grid mesh of the data's heights with its corner at the transform, running
// along +X and +Z. Normals follow the slopes; UVs run 0..1 across the area (position / size), so
// materials with _WorldUV tile by world position instead. Each grid triangle goes into the
// sub-mesh of the layer that weighs most in the splat cell under its middle (ties to the lower
// layer), and sub-mesh i draws with layer i's material (a content path, loaded through the
// content store). The mesh and the material list are built when the data is set and when the
// component is enabled with data it has not built yet; changing the data afterwards takes effect
// after SetTerrainData is called again. Content files set the data as {"asset": "terrains/X.json"}.
class Terrain final : public Renderer {
public:
    static void Reflect(Fields<Terrain>& f);

    Terrain();
    ~Terrain() override;

    TerrainData* GetTerrainData() const { return m_TerrainData.Get(); }
    // Sets the data and rebuilds the mesh and the material list at once.
    void SetTerrainData(TerrainData* data);

    // The grid mesh (nullptr without data).
    Mesh* GetDrawnMesh() const override;

protected:
    void OnEnable() override;

private:
    void Rebuild();

    Ref<TerrainData> m_TerrainData;
    std::unique_ptr<Mesh> m_Mesh;
    int m_BuiltFrom = 0;  // instance id of the data the mesh was built from; 0 for none
};

}  // namespace engine
