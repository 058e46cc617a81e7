#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ray.h"
#include "engine/core/Vec3.h"
#include "equipment/GunSettings.h"
#include "equipment/ProjectileWeapon.h"

namespace Varkon::Items {
class ItemProperty;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

// A hitscan firearm. Each shot casts its rays (one, or a shotgun's pellets) with the host's
// spread widened by the gun's own and by sustained fire; a hit pushes a rigid body, is dealt as
// bullet damage through the player's DealDamage attempt and asks the surface for its bullet-hit
// effect. Damage and push fall off with distance. The selected fire mode is stored in the item's
// fire-mode property and cycles through the modes the settings allow.
class Gun : public ProjectileWeapon {
public:
    static void Reflect(engine::Fields<Gun>& f);

    // Seconds after a fire-mode change before the next change or use.
    static constexpr float FireModeChangePause = 0.3f;
    // How far along a ray that meets nothing its end point lies.
    static constexpr float MissPointDistance = 10.0f;

    Gun();
    ~Gun() override;

    void Initialize(EquipmentHandler& eHandler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    bool TryChangeUseMode() override;
    float GetUseRaySpreadMod() override;
    int GetUseRaysAmount() override;
    void Shoot(std::span<const engine::Ray> rays) override;

    // Casts one ray; the point it hit, or the point MissPointDistance along it.
    engine::Vec3 DoHitscan(const engine::Ray& ray);
    // Makes `selectedMode` the selected mode and stores it in the item.
    void SelectFireMode(int selectedMode);
    // The next allowed mode after `currentIndex`, wrapping from FullAuto to Safety; the current
    // one when no other is allowed.
    int GetNextFireModeIndex(int currentIndex) const;

    // The designer's ray settings, or defaults when the settings are not a gun's.
    const GunSettings::Shooting& Projectile() const { return *m_P; }

private:
    int ValidFireMode(int mode) const;

    float m_NextTimeCanChangeMode = -1.0f;
    GunSettings::Shooting* m_P = nullptr;
    GunSettings::Shooting m_FallbackProjectile;
    // The held item's fire-mode property, or none; ProjectileWeapon keeps the item alive.
    Items::ItemProperty* m_FireModes = nullptr;
    std::vector<engine::Vec3> m_HitPoints;
};

}  // namespace Varkon::Equipment
