#pragma once

#include <span>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/actors/PlayerComponent.h"

namespace Varkon::Equipment {
class ProjectileWeapon;
}  // namespace Varkon::Equipment

// Keeps the figures of the player's shots for the run report: how many were fired, and how far
// each landed from the middle of the view (the main camera's forward ray when it was fired: the
// crosshair). A shot's landing is the middle of its hit points, so a shotgun's pellets count as
// one shot around their centre. It listens to every projectile weapon below the player.
class ShotLog final : public Varkon::PlayerComponent {
public:
    static void Reflect(engine::Fields<ShotLog>& f);

    ShotLog();

    int ShotsFired() const { return m_ShotsFired; }
    // The largest angle, in degrees, between a shot's landing and the view's middle; 0 before a shot.
    float MaxDegreesOffCentre() const { return m_MaxDegreesOffCentre; }
    // The hit points of the last shot, and the view ray it was fired along.
    std::span<const engine::Vec3> LastHitPoints() const { return m_LastHitPoints; }
    engine::Vec3 LastViewOrigin() const { return m_LastViewOrigin; }
    engine::Vec3 LastViewForward() const { return m_LastViewForward; }

    // One shot with its hit points (the weapons' FireHitPoints message).
    void OnShot(const std::span<const engine::Vec3>& points);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);

    std::vector<engine::Ref<Varkon::Equipment::ProjectileWeapon>> m_Weapons;
    std::vector<engine::Vec3> m_LastHitPoints;
    engine::Vec3 m_LastViewOrigin;
    engine::Vec3 m_LastViewForward;
    int m_ShotsFired = 0;
    float m_MaxDegreesOffCentre = 0.0f;
    bool m_Listening = false;
};
