#pragma once

namespace Varkon::Surfaces {

// Registers the surface types (SurfaceInfo assets, SurfaceIdentity, SurfaceEffect, EffectAudio,
// SurfaceManager) with their designer fields. Called from RegisterWorldTypes.
void RegisterSurfaceTypes();

}  // namespace Varkon::Surfaces
