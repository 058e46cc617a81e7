#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Vec2.h"
#include "framework/springs/SpringForce.h"
#include "framework/springs/SpringSettings.h"
#include "player/CameraMotionStates.h"
#include "player/CameraShake.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

// The camera forces' tuning, one designer data asset: sway, jump and landing kicks, the hit
// kick, shakes, the aim overlay and the five motion states.
class CameraPhysicsPreset : public engine::Asset {
public:
    static void Reflect(engine::Fields<CameraPhysicsPreset>& f);

    struct FallImpactModule {
        static void Reflect(engine::Fields<FallImpactModule>& f);

        // x: the impact speed below which a landing does nothing; y: the speed of the full force.
        engine::Vec2 FallImpactRange{0.0f, 0.0f};
        SpringForce PosForce;
        SpringForce RotForce;
    };

    struct ShakesModule {
        static void Reflect(engine::Fields<ShakesModule>& f);

        Varkon::SpringSettings ShakeSpringSettings;
        CameraShakeSettings ExplosionShake;
    };

    Equipment::EquipmentPhysicsModules::SwayModule Sway;
    Equipment::EquipmentPhysicsModules::JumpModule Jump;
    FallImpactModule FallImpact;
    SimpleSpringForce GetHitForce;
    ShakesModule CameraShakes;
    SimpleCameraMotionState AimState;
    CameraMotionState IdleState;
    CameraMotionState WalkState;
    CameraMotionState RunState;
    CameraMotionState CrouchState;
    CameraMotionState ProneState;
};

}  // namespace Varkon
