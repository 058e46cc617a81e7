#pragma once

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "equipment/GunSettings.h"
#include "equipment/ProjectileWeaponInfo.h"

namespace Varkon::Equipment {

// The settings of a hitscan firearm: a projectile weapon's settings and how its rays hit.
class GunInfo : public ProjectileWeaponInfo {
public:
    static void Reflect(engine::Fields<GunInfo>& f);

    explicit GunInfo(std::string name = {}) : ProjectileWeaponInfo(std::move(name)) {}

    GunSettings::Shooting Projectile;
};

}  // namespace Varkon::Equipment
