/*
 * Registers the player's input component and its on-screen and desktop controls with the engine's
 * reflection, under names equal to their class names.
 */
#include "engine/content/Reflection.h"
#include "player/AutoWeaponFire.h"
#include "player/DesktopPlayerInput.h"
#include "player/FixedButton.h"
#include "player/FixedTouchField.h"
#include "player/InteractButton.h"
#include "player/PlayerInput_PC.h"
#include "player/PlayerTypes.h"
#include "player/TouchButton.h"

namespace Varkon {

void RegisterPlayerInputTypes() {
    engine::RegisterType<PlayerInput_PC>("PlayerInput_PC");
    engine::RegisterType<DesktopPlayerInput>("DesktopPlayerInput");
    engine::RegisterType<FixedTouchField>("FixedTouchField");
    // InteractButton is declared outside the Varkon namespace; the unqualified name is found in
    // the enclosing global scope.
    engine::RegisterType<InteractButton>("InteractButton");
    engine::RegisterType<AutoWeaponFire>("AutoWeaponFire");
    engine::RegisterType<FixedButton>("FixedButton");
    engine::RegisterType<TouchButton>("TouchButton");
}

}  // namespace Varkon
