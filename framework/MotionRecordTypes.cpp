/*
 * Hands each designer field of the spring, equipment motion, sway and force records to a field
 * list as a pair of string key and member pointer. The plain spring records do this through free
 * functions, the equipment records through their own static members. Two of the equipment records
 * are templates whose bodies are defined here, so the explicit instantiations further down provide
 * the code for both module families. No state is held: each function only describes the layout of
 * its record.
 */
#include "engine/content/Reflection.h"
#include "framework/DelayedCameraForce.h"
#include "framework/EquipmentMotionState.h"
#include "framework/EquipmentPhysicsModules.h"
#include "framework/SpringReflection.h"

// The designer fields of the spring and motion records: these names are the keys content files use.

namespace Varkon {

// A free overload picked by the record type inside the Fields argument, unlike the static members
// used for the equipment records.
void Reflect(engine::Fields<SpringForce>& f) {
    // Key and member pointer are independent: a member can be renamed in C++ while its string
    // stays, but changing the string stops existing content from matching.
    f.Field("Force", &SpringForce::Force).Field("Distribution", &SpringForce::Distribution);
}

void Reflect(engine::Fields<Spring::Data>& f) {
    f.Field("Stiffness", &Spring::Data::Stiffness).Field("Damping", &Spring::Data::Damping);
}

void Reflect(engine::Fields<SpringSettings>& f) {
    f.Field("Position", &SpringSettings::Position).Field("Rotation", &SpringSettings::Rotation);
}

}  // namespace Varkon

namespace Varkon::Equipment {

void EquipmentMotionState::OffsetModule::Reflect(engine::Fields<OffsetModule>& f) {
    f.Field("Enabled", &OffsetModule::Enabled)
        .Field("PositionOffset", &OffsetModule::PositionOffset)
        .Field("RotationOffset", &OffsetModule::RotationOffset);
}

void EquipmentMotionState::EntryOffsetModule::Reflect(engine::Fields<EntryOffsetModule>& f) {
    f.Field("Enabled", &EntryOffsetModule::Enabled)
        .Field("EntryOffsetDuration", &EntryOffsetModule::EntryOffsetDuration)
        .Field("LerpToOffsetSpeed", &EntryOffsetModule::LerpToOffsetSpeed)
        .Field("Offset", &EntryOffsetModule::Offset);
}

void EquipmentMotionState::BobModule::Reflect(engine::Fields<BobModule>& f) {
    f.Field("Enabled", &BobModule::Enabled)
        .Field("BobSpeed", &BobModule::BobSpeed)
        .Field("PositionAmplitude", &BobModule::PositionAmplitude)
        .Field("RotationAmplitude", &BobModule::RotationAmplitude);
}

void EquipmentMotionState::NoiseModule::Reflect(engine::Fields<NoiseModule>& f) {
    f.Field("Enabled", &NoiseModule::Enabled)
        .Field("MaxJitter", &NoiseModule::MaxJitter)
        .Field("NoiseSpeed", &NoiseModule::NoiseSpeed)
        .Field("PosNoiseAmplitude", &NoiseModule::PosNoiseAmplitude)
        .Field("RotNoiseAmplitude", &NoiseModule::RotNoiseAmplitude);
}

// The body is defined in this source file, so a new Family needs its own explicit instantiation
// below, or using its Reflect fails at link time. Unlike the other modules here, sway registers no
// "Enabled" key.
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

// Kind does not appear in the body: it only makes jump, fall impact and step forces distinct
// types, and all of them share the same three keys.
template <class Family, int Kind>
void ForceModuleOf<Family, Kind>::Reflect(engine::Fields<ForceModuleOf>& f) {
    f.Field("Enabled", &ForceModuleOf::Enabled)
        .Field("PositionForce", &ForceModuleOf::PositionForce)
        .Field("RotationForce", &ForceModuleOf::RotationForce);
}

// Each family gets one sway module and three force modules. These lines must stay below the
// template bodies, because an explicit instantiation only emits members already defined at that
// point.
template class SwayModuleOf<EquipmentPhysicsModules>;
template class ForceModuleOf<EquipmentPhysicsModules, detail::JumpForces>;
template class ForceModuleOf<EquipmentPhysicsModules, detail::FallImpactForces>;
template class ForceModuleOf<EquipmentPhysicsModules, detail::StepForces>;
template class SwayModuleOf<EquipmentPhysicsInfoModules>;
template class ForceModuleOf<EquipmentPhysicsInfoModules, detail::JumpForces>;
template class ForceModuleOf<EquipmentPhysicsInfoModules, detail::FallImpactForces>;
template class ForceModuleOf<EquipmentPhysicsInfoModules, detail::StepForces>;

void DelayedCameraForce::Reflect(engine::Fields<DelayedCameraForce>& f) {
    f.Field("Delay", &DelayedCameraForce::Delay).Field("Force", &DelayedCameraForce::Force);
}

}  // namespace Varkon::Equipment
