/*
 * Subscribes to the projectile weapons found below the player at start and turns their hit points
 * into running figures. OnStart collects the weapons and calls Listen, OnShot updates the figures
 * as shots arrive, and OnDestroy unsubscribes.
 */
#include "game/ShotLog.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "equipment/ProjectileWeapon.h"

namespace {

// Room for a shotgun's pellets before the list grows.
constexpr size_t kReservedPoints = 16;

}  // namespace

void ShotLog::Reflect(engine::Fields<ShotLog>& f) {
    f.State("m_ShotsFired", &ShotLog::m_ShotsFired).State("m_MaxDegreesOffCentre", &ShotLog::m_MaxDegreesOffCentre);
}

ShotLog::ShotLog() { m_LastHitPoints.reserve(kReservedPoints); }

void ShotLog::OnStart() {
    std::vector<Varkon::Equipment::ProjectileWeapon*> weapons;
    GetComponentsInChildren(weapons, true);
    m_Weapons.assign(weapons.begin(), weapons.end());
    Listen(true);
}

void ShotLog::OnDestroy() { Listen(false); }

void ShotLog::Listen(bool listen) {
    // Keeps a repeated call from adding the listener twice, or from removing one that was not
    // added.
    if (listen == m_Listening) return;
    for (const auto& ref : m_Weapons) {
        Varkon::Equipment::ProjectileWeapon* weapon = ref.Get();
        if (!weapon) continue;
        if (listen) weapon->FireHitPoints.AddListener({this, &ShotLog::OnShot});
        else weapon->FireHitPoints.RemoveListener({this, &ShotLog::OnShot});
    }
    m_Listening = listen;
}

void ShotLog::OnShot(const std::span<const engine::Vec3>& points) {
    ++m_ShotsFired;
    m_LastHitPoints.assign(points.begin(), points.end());
    const engine::Camera* camera = engine::Camera::GetMain();
    // The shot is already counted and its points stored; the view ray and the maximum keep their
    // earlier values.
    if (!camera || points.empty()) return;
    const engine::Transform* view = camera->GetTransform();
    m_LastViewOrigin = view->GetPosition();
    m_LastViewForward = view->Forward();
    engine::Vec3 centre = engine::Vec3::Zero();
    for (const engine::Vec3& point : points) centre = centre + point;
    // Averaging before measuring lets a spread cancel out: points 1 left and 1 right of the view
    // ray, at equal depth, give 0 degrees.
    centre = centre * (1.0f / static_cast<float>(points.size()));
    const float offCentre = engine::Vec3::Angle(centre - m_LastViewOrigin, m_LastViewForward);
    m_MaxDegreesOffCentre = std::max(m_MaxDegreesOffCentre, offCentre);
}
