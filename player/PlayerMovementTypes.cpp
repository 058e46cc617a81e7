/*
 * Lists, for the reflection system, the members of the movement component and of its setting
 * modules, each as a string key tied to a member pointer. PlayerMovement's list holds the modules
 * as members, and each module's own Reflect names what lies inside it, so the description nests
 * two levels deep. Registration names just the component; run-time values such as m_SlideVelocity
 * are in no list.
 */
#include "engine/content/Reflection.h"
#include "player/MovementStateModules.h"
#include "player/PlayerMovement.h"
#include "player/PlayerTypes.h"

// The designer fields of the player's movement: these names are the keys content files use.

namespace Varkon {

void MovementStateModule::Reflect(engine::Fields<MovementStateModule>& f) {
    f.Field("Enabled", &MovementStateModule::Enabled)
        .Field("SpeedMultiplier", &MovementStateModule::SpeedMultiplier)
        .Field("StepLength", &MovementStateModule::StepLength);
}

void LowerHeightStateModule::Reflect(engine::Fields<LowerHeightStateModule>& f) {
    // The base list comes in first, so crouch and prone also carry Enabled, SpeedMultiplier and
    // StepLength, and an entry added to the base list reaches them without a change here.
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

// Does not build on MovementStateModule, so it lists its own Enabled and has no speed multiplier
// or step length.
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

// These members are private, but a static member function may still take their addresses. The keys
// keep the m_ prefix, unlike those of the modules.
void PlayerMovement::Reflect(engine::Fields<PlayerMovement>& f) {
    f.Field("m_Controller", &PlayerMovement::m_Controller)
        .Field("m_ObstacleCheckMask", &PlayerMovement::m_ObstacleCheckMask)
        .Field("m_Gravity", &PlayerMovement::m_Gravity)
        .Field("m_CoreMovement", &PlayerMovement::m_CoreMovement)
        .Field("m_RunState", &PlayerMovement::m_RunState)
        .Field("m_CrouchState", &PlayerMovement::m_CrouchState)
        .Field("m_ProneState", &PlayerMovement::m_ProneState)
        .Field("m_JumpState", &PlayerMovement::m_JumpState)
        .Field("m_SlidingState", &PlayerMovement::m_SlidingState);
}

void RegisterPlayerMovementTypes() { engine::RegisterType<PlayerMovement>("PlayerMovement"); }

}  // namespace Varkon
