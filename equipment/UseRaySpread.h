#pragma once

#include "engine/content/ReflectionFwd.h"

namespace Varkon::Equipment {

// How much the player's movement state widens the spread of use rays. The first active state of
// jump, run, crouch, prone and walk applies; aiming multiplies on top.
struct UseRaySpread {
    static void Reflect(engine::Fields<UseRaySpread>& f);

    float JumpSpreadMod = 0.0f;
    float RunSpreadMod = 0.0f;
    float CrouchSpreadMod = 0.0f;
    float ProneSpreadMod = 0.0f;
    float WalkSpreadMod = 0.0f;
    float AimSpreadMod = 0.0f;
};

}  // namespace Varkon::Equipment
