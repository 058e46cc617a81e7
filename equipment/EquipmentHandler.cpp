#include "equipment/EquipmentHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentPhysicsHandler.h"
#include "equipment/FPArmsHandler.h"
#include "equipment/Unarmed.h"
#include "game/MEquipmentItem.h"
#include "items/Item.h"
#include "player/CameraPhysicsHandler.h"

namespace Varkon::Equipment {

void EquipmentHandler::Reflect(engine::Fields<EquipmentHandler>& f) {
    f.Field("m_FPArmsHandler", &EquipmentHandler::m_FPArmsHandler)
        .Field("m_ItemUseTransform", &EquipmentHandler::m_ItemUseTransform)
        .Field("m_UseRaySpread", &EquipmentHandler::m_UseRaySpread)
        .Field("m_ItemProperties", &EquipmentHandler::m_ItemProperties);
}

EquipmentHandler::EquipmentHandler() = default;
EquipmentHandler::~EquipmentHandler() = default;

Equipment::EquipmentItem* EquipmentHandler::EquipmentItem() const { return nullptr; }
std::shared_ptr<Items::Item> EquipmentHandler::Item() const { return m_AttachedItem; }
engine::Transform* EquipmentHandler::ItemUseTransform() const { return m_ItemUseTransform.Get(); }
Equipment::FPArmsHandler* EquipmentHandler::FPArmsHandler() const { return m_FPArmsHandler.Get(); }
EquipmentPhysicsHandler* EquipmentHandler::EPhysicsHandler() const { return m_EquipmentPhysicsHandler.Get(); }
Equipment::Unarmed* EquipmentHandler::UnarmedItem() const { return m_Unarmed.Get(); }
CameraPhysicsHandler* EquipmentHandler::CameraPhysics() { return nullptr; }

void EquipmentHandler::Reset() {}
void EquipmentHandler::EquipItem(const std::shared_ptr<Items::Item>&) {}
void EquipmentHandler::UnequipItem() {}
bool EquipmentHandler::TryUse(bool, int) { return false; }
bool EquipmentHandler::TryStartAim() { return false; }
void EquipmentHandler::OnAimStop() {}
bool EquipmentHandler::TryStartReload() { return false; }
bool EquipmentHandler::IsDoneReloading() { return false; }
void EquipmentHandler::OnReloadStop() {}
void EquipmentHandler::OnGroundedChange(bool) {}
void EquipmentHandler::SetCharacterMovementSpeed(float) {}
void EquipmentHandler::ClearDelayedCamForces() {}
void EquipmentHandler::Animator_SetTrigger(const std::string&) {}
void EquipmentHandler::Animator_SetTrigger(int) {}
void EquipmentHandler::Animator_SetBool(const std::string&, bool) {}
void EquipmentHandler::Animator_SetBool(int, bool) {}
void EquipmentHandler::Animator_SetInteger(const std::string&, int) {}
void EquipmentHandler::Animator_SetInteger(int, int) {}
void EquipmentHandler::Animator_SetFloat(const std::string&, float) {}
void EquipmentHandler::Animator_SetFloat(int, float) {}

Equipment::EquipmentItem* EquipmentHandler::GetEquipmentItem(int) const { return nullptr; }
bool EquipmentHandler::ContainsEquipmentItem(int itemId) const { return m_EquipmentItems.contains(itemId); }
void EquipmentHandler::GenerateItemUseRays(const Humanoid*, const engine::Transform*, int, float,
                                           std::vector<engine::Ray>& rays) const {
    rays.clear();
}
float EquipmentHandler::MovementSpreadMod(const Humanoid*) const { return 1.0f; }
void EquipmentHandler::PlaySound(SoundPlayer&, float, ItemSelection::Method) {}
void EquipmentHandler::PlayPersistentAudio(SoundPlayer&, float, ItemSelection::Method) {}
void EquipmentHandler::PlayPersistentAudio(engine::AudioClip*, float) {}
void EquipmentHandler::PlayDelayedSound(DelayedSound&) {}
void EquipmentHandler::PlayDelayedSounds(std::span<DelayedSound>) {}
void EquipmentHandler::ClearDelayedSounds() { m_QueuedSounds.clear(); }
void EquipmentHandler::Equip(const MEquipmentItem&) {}
engine::AudioSource* EquipmentHandler::AudioSource() const { return m_AudioSource.Get(); }
engine::AudioSource* EquipmentHandler::PersistentAudioSource() const { return m_PersistentAudioSource.Get(); }
void EquipmentHandler::SetItemUseTransform(engine::Transform* anchor) { m_ItemUseTransform = anchor; }
void EquipmentHandler::SetFPArmsHandler(Equipment::FPArmsHandler* arms) { m_FPArmsHandler = arms; }

void EquipmentHandler::OnCreate() {}
void EquipmentHandler::OnUpdate() {}
void EquipmentHandler::OnStart() {}
void EquipmentHandler::OnDisable() {}
void EquipmentHandler::OnDestroy() {}

}  // namespace Varkon::Equipment
