/*
 * Holds the material list, world bounds and enabled registry shared by all renderers, plus the
 * mesh lookup of MeshRenderer. GetBounds works on whatever mesh the subclass returns from
 * GetDrawnMesh. Enabling and disabling edit the per-context registry that All exposes, so a span
 * from All should not be kept across either.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// One per engine::Context.
struct RendererList {
    detail::RenderRegistry<Renderer> items;
};

detail::RenderRegistry<Renderer>& Renderers() { return Context::Current().Get<RendererList>().items; }

}  // namespace

void Renderer::Reflect(Fields<Renderer>& f) {
    f.Field("m_Materials", &Renderer::m_Materials)
        .Field("m_CastShadows", &Renderer::m_CastShadows)
        .Field("m_ReceiveShadows", &Renderer::m_ReceiveShadows);
}

Material* Renderer::GetSharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials.front().Get(); }

void Renderer::SetSharedMaterial(Material* material) {
    m_Materials.clear();
    if (material) m_Materials.emplace_back(material);
}

Material* Renderer::GetMaterialForSubMesh(int subMesh) const {
    if (m_Materials.empty()) return nullptr;
    // Clamps to the list: with 2 materials, sub-mesh 5 gets index 1 and a negative one gets index
    // 0. The empty check above must stay first, as size() - 1 would wrap around.
    const size_t index = std::min(static_cast<size_t>(std::max(subMesh, 0)), m_Materials.size() - 1);
    return m_Materials[index].Get();
}

Bounds Renderer::GetBounds() const {
    const Mat4& world = GetTransform()->LocalToWorldMatrix();
    const Mesh* mesh = GetDrawnMesh();
    if (!mesh) return Bounds(world.GetTranslation(), Vec3::Zero());
    const Bounds local = mesh->GetBounds();
    // The box of a transformed box: the centre moves, the extents sum the absolute axes.
    const Vec3 center = world.MultiplyPoint(local.center);
    Vec3 extents;
    for (int row = 0; row < 3; ++row) {
        // m is indexed by column, then row. A quarter turn about Y takes extents (1, 2, 3) to (3,
        // 2, 1); without the absolute values, negative axes would shrink the box.
        extents[row] = std::fabs(world.m[0][row]) * local.extents.x + std::fabs(world.m[1][row]) * local.extents.y +
                       std::fabs(world.m[2][row]) * local.extents.z;
    }
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

std::span<Renderer* const> Renderer::All() { return Renderers().Items(); }

void Renderer::OnEnable() { Renderers().Add(this); }
void Renderer::OnDisable() { Renderers().Remove(this); }

void MeshRenderer::Reflect(Fields<MeshRenderer>& f) { f.Base<Renderer>(); }

Mesh* MeshRenderer::GetDrawnMesh() const {
    // Looked up on each call, so a filter or mesh swapped at run time is picked up without
    // notifying the renderer.
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetSharedMesh() : nullptr;
}

}  // namespace engine
