#include "world/SurfaceTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "world/EffectAudio.h"
#include "world/SurfaceEffect.h"
#include "world/SurfaceIdentity.h"
#include "world/SurfaceInfo.h"
#include "world/SurfaceManager.h"

// The surface types content files may name; each class's designer fields are in its own .cpp.

namespace Varkon::Surfaces {

void RegisterSurfaceTypes() {
    engine::RegisterType<SurfaceInfo>("SurfaceInfo");
    engine::RegisterType<SurfaceIdentity>("SurfaceIdentity");
    engine::RegisterType<SurfaceEffect>("SurfaceEffect");
    engine::RegisterType<EffectAudio>("EffectAudio");
    engine::RegisterType<SurfaceManager>("SurfaceManager");
}

}  // namespace Varkon::Surfaces
