#include "player/PlayerTypes.h"

namespace Varkon {

void RegisterPlayerMovementTypes() {}

}  // namespace Varkon
