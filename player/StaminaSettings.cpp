#include "player/StaminaSettings.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void StaminaSettings::Reflect(engine::Fields<StaminaSettings>& f) {
    f.Field("InitialValue", &StaminaSettings::InitialValue)
        .Field("DepletionSpeed", &StaminaSettings::DepletionSpeed)
        .Field("JumpStaminaTake", &StaminaSettings::JumpStaminaTake)
        .Field("RegenPause", &StaminaSettings::RegenPause)
        .Field("RegenSpeed", &StaminaSettings::RegenSpeed);
}

}  // namespace Varkon
