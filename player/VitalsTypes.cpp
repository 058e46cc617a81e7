#include "player/VitalsTypes.h"

#include "engine/content/Reflection.h"
#include "player/EntityVitals.h"
#include "player/GenericVitals.h"
#include "player/PlayerDeath.h"
#include "player/PlayerVitals.h"

// The vitals and the player's death as content files name them; each class's designer fields are in its own .cpp.

namespace Varkon {

// StaminaSettings gets no registration of its own, since it exists as a member of PlayerVitals.
void RegisterPlayerVitalsTypes() {
    engine::RegisterType<GenericVitals>("GenericVitals");
    engine::RegisterType<EntityVitals>("EntityVitals");
    engine::RegisterType<PlayerVitals>("PlayerVitals");
    engine::RegisterType<PlayerDeath>("PlayerDeath");
}

}  // namespace Varkon
