#pragma once

#include "engine/core/Ref.h"
#include "world/SurfaceEffects.h"

namespace engine {
class GameObject;
}

namespace Varkon::Surfaces {

// The record of one spawned effect, for code that wants to pass spawns around.
struct SurfaceEffectSpawnEvent {
    engine::Ref<engine::GameObject> EffectObj;
    int SurfaceId = -1;
    SurfaceEffects EffectType = SurfaceEffects::Hit;
    float AudioVolume = 1.0f;
};

}  // namespace Varkon::Surfaces
