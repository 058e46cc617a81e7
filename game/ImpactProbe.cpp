/*
 * Answers the player's use attempts with a rate-limited ray from the main camera. OnStart installs
 * Try_Use on the player's UseItem; an accepted attempt then sets the next allowed time, counts the
 * shot and calls Fire, which spawns the surface effect where the ray hits.
 */
#include "game/ImpactProbe.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/actors/Player.h"
#include "world/SurfaceManager.h"

void ImpactProbe::Reflect(engine::Fields<ImpactProbe>& f) {
    f.Field("m_Range", &ImpactProbe::m_Range)
        .Field("m_AudioVolume", &ImpactProbe::m_AudioVolume)
        .Field("m_TimeBetweenShots", &ImpactProbe::m_TimeBetweenShots);
}

void ImpactProbe::OnStart() {
    Varkon::Player* player = engine::FindFirstObjectByType<Varkon::Player>();
    if (!player) {
        engine::Log::Warning(this, "Impact Probe: there is no player in the scene whose shots it could show.");
        return;
    }
    m_Player = player;
    player->UseItem.SetTryer({this, &ImpactProbe::Try_Use});
}

// A held fire button asks every frame; the probe answers as an automatic weapon would.
bool ImpactProbe::Try_Use(const bool&, const int&) {
    if (engine::Time::time() < m_NextShotTime) return false;
    // Counted from now, not from the previous deadline, so late frames are not made up for: with
    // 0.12 s between shots, a shot at 1.00 s refuses attempts until 1.12 s.
    m_NextShotTime = engine::Time::time() + m_TimeBetweenShots;
    ++m_ShotsFired;
    // Fire's result is not used: a ray that meets nothing still counts as a shot.
    Fire();
    return true;
}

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
