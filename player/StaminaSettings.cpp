/*
 * Lists the stamina tuning fields by name; those with a minimum of 0 are subtracted or added by
 * PlayerVitals, where a negative value would reverse their effect.
 */
#include "player/StaminaSettings.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void StaminaSettings::Reflect(engine::Fields<StaminaSettings>& f) {
    f.Field("InitialValue", &StaminaSettings::InitialValue)
        .Field("DepletionSpeed", &StaminaSettings::DepletionSpeed).Min(0)
        .Field("JumpStaminaTake", &StaminaSettings::JumpStaminaTake).Min(0)
        .Field("RegenPause", &StaminaSettings::RegenPause)
        .Field("RegenSpeed", &StaminaSettings::RegenSpeed).Min(0);
}

}  // namespace Varkon
