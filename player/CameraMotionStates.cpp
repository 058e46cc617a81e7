/*
 * Registers the fields of the two motion records under fixed names for the engine's reflection.
 * Both records use the same bob and noise types, so the physics handler can run a state and the
 * aim overlay through the same code.
 */
#include "player/CameraMotionStates.h"

#include "engine/content/Reflection.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon {

void CameraMotionState::Reflect(engine::Fields<CameraMotionState>& f) {
    f.Field("SpringSettings", &CameraMotionState::SpringSettings)
        .Field("Offset", &CameraMotionState::Offset)
        .Field("Bob", &CameraMotionState::Bob)
        .Field("Noise", &CameraMotionState::Noise)
        .Field("StepForce", &CameraMotionState::StepForce)
        .Field("EnterForces", &CameraMotionState::EnterForces)
        .Field("ExitForces", &CameraMotionState::ExitForces);
}

void SimpleCameraMotionState::Reflect(engine::Fields<SimpleCameraMotionState>& f) {
    f.Field("Bob", &SimpleCameraMotionState::Bob).Field("Noise", &SimpleCameraMotionState::Noise);
}

}  // namespace Varkon
