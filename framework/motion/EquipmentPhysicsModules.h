#pragma once

#include "engine/core/Vec3.h"
#include "framework/utilities/CloneableObject.h"
#include "framework/springs/SpringForce.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Equipment {

// The physics tuning records of equipment and camera motion: look and strafe sway, and the
// impulses of a jump, a landing and a footstep. Two owners carry the same set (the per-item
// motion component with the camera presets, and the equipment physics settings asset); the
// Family parameter keeps each owner's records a type of their own, so one cannot be handed where
// the other is meant.

template <class Family>
class SwayModuleOf : public CloneableObject<SwayModuleOf<Family>> {
public:
    static void Reflect(engine::Fields<SwayModuleOf>& f);

    float LookInputMultiplier = 1.0f;
    float MaxLookInput = 5.0f;
    float AimMultiplier = 0.2f;
    engine::Vec3 LookPositionSway;
    engine::Vec3 LookRotationSway;
    engine::Vec3 StrafePositionSway;
    engine::Vec3 StrafeRotationSway;
    engine::Vec3 FallSway;
};

// A position and a rotation impulse. New records hold zero forces, which a spring applies at once
// and which therefore change nothing.
template <class Family, int Kind>
class ForceModuleOf : public CloneableObject<ForceModuleOf<Family, Kind>> {
public:
    static void Reflect(engine::Fields<ForceModuleOf>& f);

    bool Enabled = true;
    SpringForce PositionForce;
    SpringForce RotationForce;
};

namespace detail {
enum ForceModuleKind : int { JumpForces, FallImpactForces, StepForces };
}  // namespace detail

// The module records of the per-item motion component and the camera presets. The component
// derives from this, so they read as EquipmentPhysics::SwayModule and so on.
struct EquipmentPhysicsModules {
    using SwayModule = SwayModuleOf<EquipmentPhysicsModules>;
    using JumpModule = ForceModuleOf<EquipmentPhysicsModules, detail::JumpForces>;
    using FallImpactModule = ForceModuleOf<EquipmentPhysicsModules, detail::FallImpactForces>;
    using StepForceModule = ForceModuleOf<EquipmentPhysicsModules, detail::StepForces>;
};

// The same set for the equipment physics settings asset (EquipmentPhysicsInfo derives from it).
struct EquipmentPhysicsInfoModules {
    using SwayModule = SwayModuleOf<EquipmentPhysicsInfoModules>;
    using JumpModule = ForceModuleOf<EquipmentPhysicsInfoModules, detail::JumpForces>;
    using FallImpactModule = ForceModuleOf<EquipmentPhysicsInfoModules, detail::FallImpactForces>;
    using StepForceModule = ForceModuleOf<EquipmentPhysicsInfoModules, detail::StepForces>;
};

}  // namespace Varkon::Equipment
