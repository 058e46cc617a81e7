#pragma once

namespace engine {

// Registers the render components (Camera, Light, MeshFilter, MeshRenderer, RenderSettings,
// Terrain) with their designer fields, and the effects' types (RegisterEffectTypes). Calling it
// again is harmless.
void RegisterRenderTypes();

}  // namespace engine
