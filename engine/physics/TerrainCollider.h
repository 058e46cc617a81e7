#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class TerrainData;

// A collider whose shape is a terrain's ground: the grid of its heights as triangles, with the
// terrain's corner at the transform and the grid running along +X and +Z, cut as the drawn Terrain
// is. Ray hits report the collider, sub-mesh 0 and the grid triangle: quad (x, z) holds triangles
// 2 (z (resolution - 1) + x) (its -x, +z half) and the one after. The heights are copied when the
// shape is built: changing the data afterwards takes effect after SetTerrainData is called again.
// Content files set the data as {"asset": "terrains/X.json"}; clones share it.
class TerrainCollider final : public Collider {
public:
    static void Reflect(Fields<TerrainCollider>& f);

    TerrainData* GetTerrainData() const;
    void SetTerrainData(TerrainData* data);

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vec3 scale) const override;
    Bounds LocalBounds() const override;

private:
    void OnLoaded();

    Ref<TerrainData> m_TerrainData;
};

}  // namespace engine
