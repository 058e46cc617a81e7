/*
 * Gives the view components and their tuning records lists that pair a text key with a pointer to
 * a member, so that generic code can reach the members by name. The lists only describe the types;
 * no setting is read or changed here. Most lists are static member functions, while two records
 * use free functions. RegisterPlayerCameraTypes then enters the components and the preset under
 * their type names. A key is a string separate from the member it stands for, so renaming a member
 * leaves the key as it was, while changing the string cuts off data stored under the old one.
 */
#include "engine/content/Reflection.h"
#include "engine/render/Camera.h"
#include "framework/SpringReflection.h"
#include "player/CameraFOVHandler.h"
#include "player/CameraPhysicsHandler.h"
#include "player/CameraPhysicsPreset.h"
#include "player/PlayerCamera.h"
#include "player/PlayerTypes.h"
#include "player/RootHeightHandler.h"

// The designer fields of the view components; these names are the keys content files use.

namespace Varkon {

// The spring records the camera forces read that had no designer fields yet.
void Reflect(engine::Fields<SpringControlInfo>& f) {
    f.Field("SpringLerpSpeed", &SpringControlInfo::SpringLerpSpeed)
        .Field("PositionBobOffset", &SpringControlInfo::PositionBobOffset)
        .Field("RotationBobOffset", &SpringControlInfo::RotationBobOffset)
        .Field("SpringForceMultiplier", &SpringControlInfo::SpringForceMultiplier);
}

// This is not a member, so unless it is made a friend it can name only public members of the
// record. It sits in the record's own namespace, where argument-dependent lookup finds it through
// the template argument of Fields.
void Reflect(engine::Fields<SimpleSpringForce>& f) {
    f.Field("PosForce", &SimpleSpringForce::PosForce)
        .Field("RotForce", &SimpleSpringForce::RotForce)
        .Field("Distribution", &SimpleSpringForce::Distribution);
}

// As a static member it may name private members too. The last four entries, from m_LookAngles on,
// go through State instead of Field, which keeps them apart from the designer settings above them;
// a new tuning value belongs in the Field group.
void PlayerCamera::Reflect(engine::Fields<PlayerCamera>& f) {
    f.Field("m_LookRoot", &PlayerCamera::m_LookRoot)
        .Field("m_PlayerRoot", &PlayerCamera::m_PlayerRoot)
        .Field("m_WorldCamera", &PlayerCamera::m_WorldCamera)
        .Field("m_CameraPhysicsHandler", &PlayerCamera::m_CameraPhysicsHandler)
        .Field("m_Invert", &PlayerCamera::m_Invert)
        .Field("m_Sensitivity", &PlayerCamera::m_Sensitivity)
        .Field("m_AirborneSensitivity", &PlayerCamera::m_AirborneSensitivity)
        .Field("m_Raw", &PlayerCamera::m_Raw)
        .Field("m_SmoothSteps", &PlayerCamera::m_SmoothSteps)
        .Field("m_SmoothWeight", &PlayerCamera::m_SmoothWeight)
        .Field("m_DefaultLookLimits", &PlayerCamera::m_DefaultLookLimits)
        .Field("m_EquipmentWorldScale", &PlayerCamera::m_EquipmentWorldScale)
        .State("m_LookAngles", &PlayerCamera::m_LookAngles)
        .State("m_CurrentSensitivity", &PlayerCamera::m_CurrentSensitivity)
        .State("m_CurrentMouseLook", &PlayerCamera::m_CurrentMouseLook)
        .State("m_SensitivityMod", &PlayerCamera::m_SensitivityMod);
}

// The parameter type can be written short because the qualified function name has already put the
// lookup inside the nested record.
void CameraFOVHandler::FOVCameraState::Reflect(engine::Fields<FOVCameraState>& f) {
    f.Field("FOVSetSpeed", &FOVCameraState::FOVSetSpeed).Field("TargetFOV", &FOVCameraState::TargetFOV);
}

// The keys keep the m_ prefix here, while those of the nested record above have none, so content
// has to follow the exact spelling of each type.
void CameraFOVHandler::Reflect(engine::Fields<CameraFOVHandler>& f) {
    f.Field("m_GlobalFOVMod", &CameraFOVHandler::m_GlobalFOVMod)
        .Field("m_IdleCameraFOV", &CameraFOVHandler::m_IdleCameraFOV)
        .Field("m_CrouchCameraFOV", &CameraFOVHandler::m_CrouchCameraFOV)
        .Field("m_RunCameraFOV", &CameraFOVHandler::m_RunCameraFOV)
        .Field("m_ProneCameraFOV", &CameraFOVHandler::m_ProneCameraFOV)
        .Field("m_AimCameraFOV", &CameraFOVHandler::m_AimCameraFOV);
}

void RootHeightHandler::HeightChangeState::Reflect(engine::Fields<HeightChangeState>& f) {
    f.Field("CameraOffset", &HeightChangeState::CameraOffset).Field("Easing", &HeightChangeState::Easing);
}

// Only the two lowered stances have entries; there is no key for a standing state.
void RootHeightHandler::Reflect(engine::Fields<RootHeightHandler>& f) {
    f.Field("m_CrouchState", &RootHeightHandler::m_CrouchState).Field("m_ProneState", &RootHeightHandler::m_ProneState);
}

void CameraShakeSettings::Reflect(engine::Fields<CameraShakeSettings>& f) {
    f.Field("PositionAmplitude", &CameraShakeSettings::PositionAmplitude)
        .Field("RotationAmplitude", &CameraShakeSettings::RotationAmplitude)
        .Field("Decay", &CameraShakeSettings::Decay)
        .Field("Duration", &CameraShakeSettings::Duration)
        .Field("Speed", &CameraShakeSettings::Speed);
}

void CameraMotionState::Reflect(engine::Fields<CameraMotionState>& f) {
    f.Field("SpringSettings", &CameraMotionState::SpringSettings)
        .Field("Offset", &CameraMotionState::Offset)
        .Field("Bob", &CameraMotionState::Bob)
        .Field("Noise", &CameraMotionState::Noise)
        .Field("StepForce", &CameraMotionState::StepForce)
        .Field("EnterForces", &CameraMotionState::EnterForces)
        .Field("ExitForces", &CameraMotionState::ExitForces);
}

// Shares the keys Bob and Noise with CameraMotionState. The spring settings, offset and forces of
// that record have no entry here, so they cannot be set by key on this type.
void SimpleCameraMotionState::Reflect(engine::Fields<SimpleCameraMotionState>& f) {
    f.Field("Bob", &SimpleCameraMotionState::Bob).Field("Noise", &SimpleCameraMotionState::Noise);
}

// PosForce and RotForce are also keys of SimpleSpringForce; each type has its own list, so they do
// not clash.
void CameraPhysicsPreset::FallImpactModule::Reflect(engine::Fields<FallImpactModule>& f) {
    f.Field("FallImpactRange", &FallImpactModule::FallImpactRange)
        .Field("PosForce", &FallImpactModule::PosForce)
        .Field("RotForce", &FallImpactModule::RotForce);
}

void CameraPhysicsPreset::ShakesModule::Reflect(engine::Fields<ShakesModule>& f) {
    f.Field("ShakeSpringSettings", &ShakesModule::ShakeSpringSettings)
        .Field("ExplosionShake", &ShakesModule::ExplosionShake);
}

// A motion state added to the preset stays out of reach by key until it gets an entry in this
// chain.
void CameraPhysicsPreset::Reflect(engine::Fields<CameraPhysicsPreset>& f) {
    f.Field("Sway", &CameraPhysicsPreset::Sway)
        .Field("Jump", &CameraPhysicsPreset::Jump)
        .Field("FallImpact", &CameraPhysicsPreset::FallImpact)
        .Field("GetHitForce", &CameraPhysicsPreset::GetHitForce)
        .Field("CameraShakes", &CameraPhysicsPreset::CameraShakes)
        .Field("AimState", &CameraPhysicsPreset::AimState)
        .Field("IdleState", &CameraPhysicsPreset::IdleState)
        .Field("WalkState", &CameraPhysicsPreset::WalkState)
        .Field("RunState", &CameraPhysicsPreset::RunState)
        .Field("CrouchState", &CameraPhysicsPreset::CrouchState)
        .Field("ProneState", &CameraPhysicsPreset::ProneState);
}

// The two State keys drop the m_ prefix of their members, unlike the two Field keys, so these
// strings cannot be derived from the member names.
void CameraPhysicsHandler::Reflect(engine::Fields<CameraPhysicsHandler>& f) {
    f.Field("m_SpringController", &CameraPhysicsHandler::m_SpringController)
        .Field("m_CameraPhysicsPreset", &CameraPhysicsHandler::m_CameraPhysicsPreset)
        .State("AimHeadbobMod", &CameraPhysicsHandler::m_AimHeadbobMod)
        .State("PhysicsEnabled", &CameraPhysicsHandler::m_PhysicsEnabled);
}

// Has to run before these types are looked up by name. Records such as CameraShakeSettings have a
// field list but get no name of their own here.
void RegisterPlayerCameraTypes() {
    engine::RegisterType<PlayerCamera>("PlayerCamera");
    engine::RegisterType<CameraFOVHandler>("CameraFOVHandler");
    engine::RegisterType<RootHeightHandler>("RootHeightHandler");
    engine::RegisterType<CameraPhysicsHandler>("CameraPhysicsHandler");
    engine::RegisterType<CameraPhysicsPreset>("CameraPhysicsPreset");
}

}  // namespace Varkon
