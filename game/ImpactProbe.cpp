/*
 * Polls the fire button every update and turns a press into one ray and, on a hit, one surface
 * effect.
 */
#include "game/ImpactProbe.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "world/SurfaceManager.h"

void ImpactProbe::Reflect(engine::Fields<ImpactProbe>& f) {
    f.Field("m_Range", &ImpactProbe::m_Range).Field("m_AudioVolume", &ImpactProbe::m_AudioVolume);
}

void ImpactProbe::OnUpdate() {
    if (engine::Input::GetButtonDown("Fire")) Fire();
}

// Without a main camera nothing is cast and the result is false. The hit record is passed on only
// after Raycast reports success. True tells of the ray's hit, not of whether an effect appeared.
bool ImpactProbe::Fire() {
    const engine::Camera* camera = engine::Camera::GetMain();
    if (!camera) return false;
    const engine::Transform* view = camera->GetTransform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(view->GetPosition(), view->Forward(), hit, m_Range, engine::LayerMask::DefaultQueries(),
                                  engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    Varkon::Surfaces::SurfaceManager::SpawnEffect(hit, Varkon::Surfaces::SurfaceEffects::BulletHit, m_AudioVolume);
    return true;
}
