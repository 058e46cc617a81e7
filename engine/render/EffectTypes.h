#pragma once

namespace engine {

// Makes the particle system, post-process volumes and profiles, and the animator and animation
// clip content types.
// Called from RegisterRenderTypes().
void RegisterEffectTypes();

}  // namespace engine
