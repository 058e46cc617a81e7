#include "engine/content/Reflection.h"
#include "player/CameraFOVHandler.h"
#include "player/CameraPhysicsHandler.h"
#include "player/CameraPhysicsPreset.h"
#include "player/PlayerCamera.h"
#include "player/PlayerTypes.h"
#include "player/RootHeightHandler.h"

// The view components content files may name; each class's designer fields are in its own .cpp.

namespace Varkon {

// Has to run before these types are looked up by name. Records such as CameraShakeSettings have a
// field list but get no name of their own here.
void RegisterPlayerCameraTypes() {
    engine::RegisterType<PlayerCamera>("PlayerCamera");
    engine::RegisterType<CameraFOVHandler>("CameraFOVHandler");
    engine::RegisterType<RootHeightHandler>("RootHeightHandler");
    engine::RegisterType<CameraPhysicsHandler>("CameraPhysicsHandler");
    engine::RegisterType<CameraPhysicsPreset>("CameraPhysicsPreset");
}

}  // namespace Varkon
