#pragma once

#include <vector>

#include "framework/springs/SpringSettings.h"
#include "framework/motion/DelayedCameraForce.h"
#include "framework/motion/EquipmentMotionState.h"
#include "framework/motion/EquipmentPhysicsModules.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

// One way the camera moves while the player idles, walks, runs, crouches or lies prone: the
// state springs' tuning, a static offset, the walking bob, noise, the footstep kick and the
// forces queued when the state is entered and left.
class CameraMotionState {
public:
    static void Reflect(engine::Fields<CameraMotionState>& f);

    Varkon::SpringSettings SpringSettings;
    Equipment::EquipmentMotionState::OffsetModule Offset;
    Equipment::EquipmentMotionState::BobModule Bob;
    Equipment::EquipmentMotionState::NoiseModule Noise;
    Equipment::EquipmentPhysicsModules::StepForceModule StepForce;
    std::vector<Equipment::DelayedCameraForce> EnterForces;
    std::vector<Equipment::DelayedCameraForce> ExitForces;
};

// The bob and noise used on top of the current state while aiming.
class SimpleCameraMotionState {
public:
    static void Reflect(engine::Fields<SimpleCameraMotionState>& f);

    Equipment::EquipmentMotionState::BobModule Bob;
    Equipment::EquipmentMotionState::NoiseModule Noise;
};

}  // namespace Varkon
