#include "equipment/EquipmentItem.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentAnimationInfo.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItemInfo.h"
#include "equipment/EquipmentPhysicsInfo.h"

namespace Varkon::Equipment {

void EquipmentItem::GeneralInfo::Reflect(engine::Fields<GeneralInfo>& f) {
    f.Field("CorrespondingItem", &GeneralInfo::CorrespondingItem)
        .Field("EquipmentInfo", &GeneralInfo::EquipmentInfo)
        .Field("EquipmentAnimationInfo", &GeneralInfo::EquipmentAnimationInfo)
        .Field("Animator", &GeneralInfo::Animator)
        .Field("EquipmentPhysicsInfo", &GeneralInfo::EquipmentPhysicsInfo)
        .Field("PhysicsPivot", &GeneralInfo::PhysicsPivot)
        .Field("EquipmentModel", &GeneralInfo::EquipmentModel);
}

void EquipmentItem::GeneralEvents::Reflect(engine::Fields<GeneralEvents>& f) {
    f.Field("OnEquipped", &GeneralEvents::OnEquipped)
        .Field("OnReload", &GeneralEvents::OnReload)
        .Field("OnAim", &GeneralEvents::OnAim)
        .Field("OnUse", &GeneralEvents::OnUse);
}

void EquipmentItem::Reflect(engine::Fields<EquipmentItem>& f) {
    f.Field("m_GeneralInfo", &EquipmentItem::m_GeneralInfo)
        .Field("m_GeneralEvents", &EquipmentItem::m_GeneralEvents)
        .Field("m_UseThreshold", &EquipmentItem::m_UseThreshold)
        .State("m_NextTimeCanUse", &EquipmentItem::m_NextTimeCanUse)
        .State("m_NextTimeCanAim", &EquipmentItem::m_NextTimeCanAim);
}

EquipmentItem::EquipmentItem() = default;
EquipmentItem::~EquipmentItem() = default;

EquipmentItemInfo* EquipmentItem::EInfo() const {
    if (EquipmentItemInfo* info = m_GeneralInfo.EquipmentInfo.Get()) return info;
    return m_DefaultInfo.get();
}
EquipmentAnimationInfo* EquipmentItem::EAnimation() const { return m_GeneralInfo.EquipmentAnimationInfo.Get(); }
EquipmentPhysicsInfo* EquipmentItem::EPhysics() const { return m_GeneralInfo.EquipmentPhysicsInfo.Get(); }
engine::Transform* EquipmentItem::PhysicsPivot() const { return m_GeneralInfo.PhysicsPivot.Get(); }
engine::Animator* EquipmentItem::Animator() const { return m_GeneralInfo.Animator.Get(); }
EquipmentHandler* EquipmentItem::EHandler() const { return m_EHandler.Get(); }

void EquipmentItem::SetEquipmentInfo(EquipmentItemInfo* info) { m_GeneralInfo.EquipmentInfo = info; }

void EquipmentItem::Initialize(EquipmentHandler& eHandler) { m_EHandler = &eHandler; }
void EquipmentItem::Equip(const std::shared_ptr<Items::Item>&) {}
void EquipmentItem::Unequip() {}
bool EquipmentItem::TryUseOnce(std::span<const engine::Ray>, int) { return false; }
bool EquipmentItem::TryUseContinuously(std::span<const engine::Ray>, int) { return false; }
void EquipmentItem::OnUseStart() {}
void EquipmentItem::OnUseEnd() {}
bool EquipmentItem::TryChangeUseMode() { return false; }
float EquipmentItem::GetUseRaySpreadMod() { return 1.0f; }
float EquipmentItem::GetTimeBetweenUses() { return m_UseThreshold; }
bool EquipmentItem::CanBeUsed() { return true; }
int EquipmentItem::GetUseRaysAmount() { return 1; }
bool EquipmentItem::TryStartReload() { return false; }
bool EquipmentItem::IsDoneReloading() { return false; }
void EquipmentItem::OnReloadStop() {}
bool EquipmentItem::CanAim() { return false; }
void EquipmentItem::OnAimStart() {}
void EquipmentItem::OnAimStop() {}
void EquipmentItem::PlayCameraForcesOf(bool) {}

}  // namespace Varkon::Equipment
