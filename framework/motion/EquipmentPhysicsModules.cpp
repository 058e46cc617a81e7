/*
 * Defines Reflect for the sway and force module templates and instantiates both for the two owner
 * families. Because the bodies live here and not in the header, other sources can link only
 * against the combinations instantiated at the end.
 */
#include "framework/motion/EquipmentPhysicsModules.h"

#include "engine/content/Reflection.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon::Equipment {

template <class Family>
void SwayModuleOf<Family>::Reflect(engine::Fields<SwayModuleOf>& f) {
    f.Field("LookInputMultiplier", &SwayModuleOf::LookInputMultiplier)
        .Field("MaxLookInput", &SwayModuleOf::MaxLookInput)
        .Field("AimMultiplier", &SwayModuleOf::AimMultiplier)
        .Field("LookPositionSway", &SwayModuleOf::LookPositionSway)
        .Field("LookRotationSway", &SwayModuleOf::LookRotationSway)
        .Field("StrafePositionSway", &SwayModuleOf::StrafePositionSway)
        .Field("StrafeRotationSway", &SwayModuleOf::StrafeRotationSway)
        .Field("FallSway", &SwayModuleOf::FallSway);
}

// Kind is not used in the body: jump, fall impact and step modules register the same three names
// and differ only in type.
template <class Family, int Kind>
void ForceModuleOf<Family, Kind>::Reflect(engine::Fields<ForceModuleOf>& f) {
    f.Field("Enabled", &ForceModuleOf::Enabled)
        .Field("PositionForce", &ForceModuleOf::PositionForce)
        .Field("RotationForce", &ForceModuleOf::RotationForce);
}

// The module families designer files fill.
template class SwayModuleOf<EquipmentPhysicsModules>;
// Two families times three kinds give six force instantiations; a new family or kind needs its own
// line here, or a use of its Reflect fails to link.
template class ForceModuleOf<EquipmentPhysicsModules, detail::JumpForces>;
template class ForceModuleOf<EquipmentPhysicsModules, detail::FallImpactForces>;
template class ForceModuleOf<EquipmentPhysicsModules, detail::StepForces>;
template class SwayModuleOf<EquipmentPhysicsInfoModules>;
template class ForceModuleOf<EquipmentPhysicsInfoModules, detail::JumpForces>;
template class ForceModuleOf<EquipmentPhysicsInfoModules, detail::FallImpactForces>;
template class ForceModuleOf<EquipmentPhysicsInfoModules, detail::StepForces>;

}  // namespace Varkon::Equipment
