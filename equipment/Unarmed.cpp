#include "equipment/Unarmed.h"

#include "engine/content/Reflection.h"
#include "equipment/MeleeWeaponInfo.h"

namespace Varkon::Equipment {

void Unarmed::Reflect(engine::Fields<Unarmed>& f) { f.Base<MeleeWeapon>(); }

void Unarmed::Initialize(EquipmentHandler& eHandler) { MeleeWeapon::Initialize(eHandler); }
void Unarmed::Equip(const std::shared_ptr<Items::Item>&) {}
void Unarmed::Unequip() {}
bool Unarmed::TryUseOnce(std::span<const engine::Ray>, int) { return false; }
void Unarmed::OnStartFalling(bool) {}
void Unarmed::OnStartRunning() {}
void Unarmed::OnStopRunning() {}
void Unarmed::OnStartJumping() {}
void Unarmed::ChangeArmsVisibility(bool show) { m_ArmsAreVisible = show; }
void Unarmed::OnUpdate() {}
void Unarmed::Listen(bool) {}

}  // namespace Varkon::Equipment
