/*
 * Lists the tunable fields of the movement modules for the engine's reflection, with lower bounds
 * and units on some of them. There is no movement logic here; the defaults are the member
 * initialisers in the header.
 */
#include "player/MovementStateModules.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void MovementStateModule::Reflect(engine::Fields<MovementStateModule>& f) {
    f.Field("Enabled", &MovementStateModule::Enabled)
        .Field("SpeedMultiplier", &MovementStateModule::SpeedMultiplier)
        .Field("StepLength", &MovementStateModule::StepLength);
}

void LowerHeightStateModule::Reflect(engine::Fields<LowerHeightStateModule>& f) {
    // Takes over Enabled, SpeedMultiplier and StepLength from the base list, so a field added
    // there also appears here. Min applies to the field named just before it.
    f.Base<MovementStateModule>()
        .Field("ControllerHeight", &LowerHeightStateModule::ControllerHeight).Min(0)
        .Field("TransitionDuration", &LowerHeightStateModule::TransitionDuration).Min(0, "seconds");
}

void CoreMovementModule::Reflect(engine::Fields<CoreMovementModule>& f) {
    // The three speeds are bounded at 0 because direction comes from which of them is used, not
    // from a sign.
    f.Field("Acceleration", &CoreMovementModule::Acceleration)
        .Field("Damping", &CoreMovementModule::Damping)
        .Field("AirborneControl", &CoreMovementModule::AirborneControl)
        .Field("StepLength", &CoreMovementModule::StepLength)
        .Field("ForwardSpeed", &CoreMovementModule::ForwardSpeed).Min(0)
        .Field("BackSpeed", &CoreMovementModule::BackSpeed).Min(0)
        .Field("SideSpeed", &CoreMovementModule::SideSpeed).Min(0)
        .Field("SlopeSpeedMult", &CoreMovementModule::SlopeSpeedMult)
        .Field("AntiBumpFactor", &CoreMovementModule::AntiBumpFactor)
        .Field("HeadBounceFactor", &CoreMovementModule::HeadBounceFactor);
}

void JumpStateModule::Reflect(engine::Fields<JumpStateModule>& f) {
    // The bound of 0 on JumpTimer allows a jump straight after landing.
    f.Field("Enabled", &JumpStateModule::Enabled)
        .Field("JumpHeight", &JumpStateModule::JumpHeight).Min(0)
        .Field("JumpTimer", &JumpStateModule::JumpTimer).Min(0, "seconds");
}

void SlidingStateModule::Reflect(engine::Fields<SlidingStateModule>& f) {
    // The key and the member share the spelling SlideTreeshold; data that names the field by this
    // key stops matching if the string changes.
    f.Field("Enabled", &SlidingStateModule::Enabled)
        .Field("SlideTreeshold", &SlidingStateModule::SlideTreeshold)
        .Field("SlideSpeed", &SlidingStateModule::SlideSpeed);
}

}  // namespace Varkon
