/*
 * Gives equipment its shared behaviour, with neutral answers for whatever a kind does not
 * override. Initialize stores the host and makes sure settings exist; Equip and Unequip then drive
 * the host's animators, sounds and camera from those settings, and return at once when there is no
 * host. Uses and reloads are refused here, so a kind gains them by overriding. Aiming keeps a
 * cooldown of its own in game time.
 */
#include "equipment/EquipmentItem.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "equipment/EquipmentAnimationInfo.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItemInfo.h"
#include "equipment/EquipmentPhysicsInfo.h"
#include "equipment/FPArmsHandler.h"
#include "player/CameraPhysicsHandler.h"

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
    // The two times change during play, so they are registered through State, apart from the
    // designer's fields.
    f.Field("m_GeneralInfo", &EquipmentItem::m_GeneralInfo)
        .Field("m_GeneralEvents", &EquipmentItem::m_GeneralEvents)
        .Field("m_UseThreshold", &EquipmentItem::m_UseThreshold)
        .State("m_NextTimeCanUse", &EquipmentItem::m_NextTimeCanUse)
        .State("m_NextTimeCanAim", &EquipmentItem::m_NextTimeCanAim);
}

// Constructor and destructor are defined here because the header only forward-declares
// EquipmentItemInfo, and the unique_ptr member needs the complete type to delete it.
EquipmentItem::EquipmentItem() = default;
EquipmentItem::~EquipmentItem() = default;

// Looks the asset up on each call, so one set after Initialize takes over from the defaults at
// once.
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

namespace {

// Stands in for a missing settings asset: the defaults of every field.
class DefaultItemInfo final : public EquipmentItemInfo {
public:
    // EquipmentItemInfo is abstract through its pure virtual destructor, so making an instance
    // takes a subclass, even one that adds nothing.
    DefaultItemInfo() : EquipmentItemInfo("Default Equipment Info") {}
};

}  // namespace

void EquipmentItem::Initialize(EquipmentHandler& eHandler) {
    m_EHandler = &eHandler;
    // Testing m_DefaultInfo too keeps a repeated call from warning again and from replacing
    // settings that callers may already point to.
    if (!m_GeneralInfo.EquipmentInfo.Get() && !m_DefaultInfo) {
        engine::Log::Warning(this, "Equipment item '{0}' has no EquipmentInfo; it runs on default settings.",
                             GetGameObject()->GetName());
        m_DefaultInfo = std::make_unique<DefaultItemInfo>();
    }
    // Covers the item's own animator only; the arms belong to the host, so Equip assigns their
    // animations each time.
    if (EquipmentAnimationInfo* animation = EAnimation()) animation->AssignEquipmentAnimation(Animator());
}

void EquipmentItem::Equip(const std::shared_ptr<Items::Item>& item) {
    EquipmentHandler* handler = EHandler();
    if (!handler) return;
    const EquipmentItemInfo& info = *EInfo();
    // Comes before the Equip trigger, which the host also sends to the arms' animator, so the arms
    // already have this item's animations when it arrives.
    if (EquipmentAnimationInfo* animation = EAnimation()) {
        if (FPArmsHandler* arms = handler->FPArmsHandler()) animation->AssignArmAnimations(arms->Animator());
    }
    handler->Animator_SetTrigger(EquipHash);
    // Unequip sends only its trigger and relies on the speed set here.
    handler->Animator_SetFloat(UnequipSpeedHash, info.Unequipping.AnimationSpeed);
    handler->Animator_SetFloat(EquipSpeedHash, info.Equipping.AnimationSpeed);
    // Calls EInfo() again because `info` is const and the host takes non-const entries. The queue
    // refers to these entries, so the settings must outlive it.
    handler->PlayDelayedSounds(EInfo()->Equipping.Audio);
    if (CameraPhysicsHandler* camera = handler->CameraPhysics()) {
        camera->PlayDelayedCameraForces(info.Equipping.CameraForces);
        // Unequip leaves this multiplier in place; the next item's Equip replaces it.
        camera->SetAimHeadbobMod(info.Aiming.AimCamHeadbobMod);
    }
    m_GeneralInfo.EquipmentModel.UpdateSkinIDProperty(item.get());
    m_GeneralInfo.EquipmentModel.UpdateMaterialsFov();
    m_GeneralEvents.OnEquipped.Invoke(true);
}

// The put-away sound must not be cut when the next item's sounds start, so it plays at once on
// the persistent source; its delay is not used.
void EquipmentItem::Unequip() {
    EquipmentHandler* handler = EHandler();
    if (!handler) return;
    EquipmentItemInfo& info = *EInfo();
    // Only the first entry is played; further ones in the list are ignored.
    if (!info.Unequipping.Audio.empty()) handler->PlayPersistentAudio(info.Unequipping.Audio.front().Sound, 1.0f);
    if (CameraPhysicsHandler* camera = handler->CameraPhysics()) camera->PlayDelayedCameraForces(info.Unequipping.CameraForces);
    handler->Animator_SetTrigger(UnequipHash);
    m_GeneralEvents.OnEquipped.Invoke(false);
}

bool EquipmentItem::TryUseOnce(std::span<const engine::Ray>, int) { return false; }
bool EquipmentItem::TryUseContinuously(std::span<const engine::Ray>, int) { return false; }
void EquipmentItem::OnUseStart() {}
void EquipmentItem::OnUseEnd() {}
bool EquipmentItem::TryChangeUseMode() { return false; }
// The host multiplies the spread by this, so 1 leaves it unchanged.
float EquipmentItem::GetUseRaySpreadMod() { return 1.0f; }
float EquipmentItem::GetTimeBetweenUses() { return m_UseThreshold; }
bool EquipmentItem::CanBeUsed() { return true; }
int EquipmentItem::GetUseRaysAmount() { return 1; }
bool EquipmentItem::TryStartReload() { return false; }
// Matches TryStartReload: no reload begins here, so none is reported as finished.
bool EquipmentItem::IsDoneReloading() { return false; }
void EquipmentItem::OnReloadStop() {}
// The comparison is strict: after an aim start at 10.0 with a threshold of 0.5, a start at 10.5 is
// still refused and one just after it is allowed.
bool EquipmentItem::CanAim() { return m_NextTimeCanAim < engine::Time::time(); }

void EquipmentItem::OnAimStart() {
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetInteger(IdleIndexHash, 0);
    m_NextTimeCanAim = engine::Time::time() + EInfo()->Aiming.AimThreshold;
    m_GeneralEvents.OnAim.Invoke(true);
}

// Leaves the cooldown alone, as it counts from the aim's start; an aim held longer than
// AimThreshold can be restarted at once.
void EquipmentItem::OnAimStop() {
    if (EquipmentHandler* handler = EHandler()) handler->Animator_SetInteger(IdleIndexHash, 1);
    m_GeneralEvents.OnAim.Invoke(false);
}

}  // namespace Varkon::Equipment
