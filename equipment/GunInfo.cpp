/*
 * Lists a gun's hitscan settings for reflection, on top of its base type's fields.
 */
#include "equipment/GunInfo.h"

#include "engine/content/Reflection.h"

namespace Varkon::Equipment {

void GunInfo::Reflect(engine::Fields<GunInfo>& f) {
    f.Base<ProjectileWeaponInfo>().Field("Projectile", &GunInfo::Projectile);
}

}  // namespace Varkon::Equipment
