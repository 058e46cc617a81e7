/*
 * Holds the reflected field lists of three small equipment records whose other code is elsewhere.
 * Each list ties a name to a member, so a member added to a record also needs an entry here to be
 * reflected.
 */
#include "engine/content/Reflection.h"
#include "equipment/DelayedSound.h"
#include "equipment/ItemPropertiesDictionary.h"
#include "equipment/UseRaySpread.h"

namespace Varkon::Equipment {

void ItemPropertiesDictionary::Reflect(engine::Fields<ItemPropertiesDictionary>& f) {
    f.Field("m_AmmoProperty", &ItemPropertiesDictionary::m_AmmoProperty)
        .Field("m_AmmoTypeProperty", &ItemPropertiesDictionary::m_AmmoTypeProperty)
        .Field("m_FireModeProperty", &ItemPropertiesDictionary::m_FireModeProperty);
}

void UseRaySpread::Reflect(engine::Fields<UseRaySpread>& f) {
    f.Field("JumpSpreadMod", &UseRaySpread::JumpSpreadMod)
        .Field("RunSpreadMod", &UseRaySpread::RunSpreadMod)
        .Field("CrouchSpreadMod", &UseRaySpread::CrouchSpreadMod)
        .Field("ProneSpreadMod", &UseRaySpread::ProneSpreadMod)
        .Field("WalkSpreadMod", &UseRaySpread::WalkSpreadMod)
        .Field("AimSpreadMod", &UseRaySpread::AimSpreadMod);
}

void DelayedSound::Reflect(engine::Fields<DelayedSound>& f) {
    // Min applies to Delay: zero, a sound without delay, is the lowest value.
    f.Field("Delay", &DelayedSound::Delay).Min(0, "seconds").Field("Sound", &DelayedSound::Sound);
}

}  // namespace Varkon::Equipment
