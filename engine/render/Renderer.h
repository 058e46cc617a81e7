#pragma once

#include <span>
#include <vector>

#include "engine/content/Material.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Mesh;

// Draws a mesh with one material per sub-mesh. With fewer materials than sub-meshes the last one
// repeats; with none the renderer's default material draws.
class Renderer : public Behaviour {
public:
    static void Reflect(Fields<Renderer>& f);

    // The first material (nullptr when there is none).
    Material* GetSharedMaterial() const;
    // Replaces the list with this one material (none for nullptr).
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { m_Materials = std::move(materials); }
    // The material that draws `subMesh` (nullptr: the default one).
    Material* GetMaterialForSubMesh(int subMesh) const;

    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }

    // The mesh this renderer draws this frame (nullptr: nothing to draw).
    virtual Mesh* GetDrawnMesh() const = 0;
    // World-space box around the drawn mesh (empty at the object's position without one).
    Bounds GetBounds() const;

    // Every enabled renderer on an active object, in the order they were enabled.
    static std::span<Renderer* const> All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<Material>> m_Materials;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
};

}  // namespace engine
