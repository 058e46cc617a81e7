#include "player/MovementStateModules.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void MovementStateModule::Reflect(engine::Fields<MovementStateModule>& f) {
    f.Field("Enabled", &MovementStateModule::Enabled)
        .Field("SpeedMultiplier", &MovementStateModule::SpeedMultiplier)
        .Field("StepLength", &MovementStateModule::StepLength);
}

void LowerHeightStateModule::Reflect(engine::Fields<LowerHeightStateModule>& f) {
    f.Base<MovementStateModule>()
        .Field("ControllerHeight", &LowerHeightStateModule::ControllerHeight)
        .Field("TransitionDuration", &LowerHeightStateModule::TransitionDuration);
}

void CoreMovementModule::Reflect(engine::Fields<CoreMovementModule>& f) {
    f.Field("Acceleration", &CoreMovementModule::Acceleration)
        .Field("Damping", &CoreMovementModule::Damping)
        .Field("AirborneControl", &CoreMovementModule::AirborneControl)
        .Field("StepLength", &CoreMovementModule::StepLength)
        .Field("ForwardSpeed", &CoreMovementModule::ForwardSpeed)
        .Field("BackSpeed", &CoreMovementModule::BackSpeed)
        .Field("SideSpeed", &CoreMovementModule::SideSpeed)
        .Field("SlopeSpeedMult", &CoreMovementModule::SlopeSpeedMult)
        .Field("AntiBumpFactor", &CoreMovementModule::AntiBumpFactor)
        .Field("HeadBounceFactor", &CoreMovementModule::HeadBounceFactor);
}

void JumpStateModule::Reflect(engine::Fields<JumpStateModule>& f) {
    f.Field("Enabled", &JumpStateModule::Enabled)
        .Field("JumpHeight", &JumpStateModule::JumpHeight)
        .Field("JumpTimer", &JumpStateModule::JumpTimer);
}

void SlidingStateModule::Reflect(engine::Fields<SlidingStateModule>& f) {
    f.Field("Enabled", &SlidingStateModule::Enabled)
        .Field("SlideTreeshold", &SlidingStateModule::SlideTreeshold)
        .Field("SlideSpeed", &SlidingStateModule::SlideSpeed);
}

}  // namespace Varkon
