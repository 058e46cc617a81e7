#include "player/PlayerTypes.h"

namespace Varkon {

void RegisterPlayerCameraTypes() {}

}  // namespace Varkon
