#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/SurfaceInfo.h"

namespace Varkon::Surfaces {

// Tags its object with a surface whatever its textures say (hitboxes are flesh, a painted barrel
// holds water). A tagged object never falls back to the default surface.
class SurfaceIdentity final : public engine::Component {
public:
    static void Reflect(engine::Fields<SurfaceIdentity>& f);

    SurfaceInfo* Surface() const { return m_Surface.Get(); }
    void SetSurface(SurfaceInfo* surface) { m_Surface = surface; }

private:
    engine::Ref<SurfaceInfo> m_Surface;
};

}  // namespace Varkon::Surfaces
