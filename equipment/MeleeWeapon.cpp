#include "equipment/MeleeWeapon.h"

#include "engine/content/Reflection.h"
#include "equipment/MeleeWeaponInfo.h"

namespace Varkon::Equipment {

void MeleeWeapon::Reflect(engine::Fields<MeleeWeapon>& f) { f.Base<EquipmentItem>(); }

void MeleeWeapon::Initialize(EquipmentHandler& eHandler) { EquipmentItem::Initialize(eHandler); }
bool MeleeWeapon::TryUseOnce(std::span<const engine::Ray>, int) { return false; }
bool MeleeWeapon::TryUseContinuously(std::span<const engine::Ray>, int) { return false; }
float MeleeWeapon::FirstSwingCooldown() const { return 0.0f; }

}  // namespace Varkon::Equipment
