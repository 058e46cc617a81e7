/*
 * Registers the camera preset's members with the engine's reflection under string names, with the
 * nested landing and shake modules doing so in Reflect functions of their own. Nothing is computed
 * or range-checked here; the starting values come from the member declarations in the header.
 */
#include "player/CameraPhysicsPreset.h"

#include "engine/content/Reflection.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon {

void CameraPhysicsPreset::FallImpactModule::Reflect(engine::Fields<FallImpactModule>& f) {
    f.Field("FallImpactRange", &FallImpactModule::FallImpactRange)
        .Field("PosForce", &FallImpactModule::PosForce)
        .Field("RotForce", &FallImpactModule::RotForce);
}

void CameraPhysicsPreset::ShakesModule::Reflect(engine::Fields<ShakesModule>& f) {
    f.Field("ShakeSpringSettings", &ShakesModule::ShakeSpringSettings)
        .Field("ExplosionShake", &ShakesModule::ExplosionShake);
}

// Each name is a string separate from its member pointer, so renaming a member leaves the
// registered name as it was, and the two have to be kept in step by hand.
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

}  // namespace Varkon
