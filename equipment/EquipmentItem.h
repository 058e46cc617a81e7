#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/content/DesignerEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "equipment/EquipmentModelHandler.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Varkon::Items {
class Item;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

class EquipmentHandler;
class EquipmentItemInfo;
class EquipmentAnimationInfo;
class EquipmentPhysicsInfo;

// The base of every piece of first-person equipment. Items are children of the equipment host,
// which registers them when it is created and shows only the attached one. The host calls the
// virtual operations below; each kind overrides those it needs.
//
// A missing EquipmentInfo asset is reported once when the host registers the item; the item then
// runs on default settings, so EInfo() is never none after Initialize.
class EquipmentItem : public PlayerComponent {
public:
    static void Reflect(engine::Fields<EquipmentItem>& f);

    // Designer set-up of the item.
    struct GeneralInfo {
        static void Reflect(engine::Fields<GeneralInfo>& f);

        // The name of the item in the item database this equipment represents.
        std::string CorrespondingItem;
        engine::Ref<Equipment::EquipmentItemInfo> EquipmentInfo;
        engine::Ref<Equipment::EquipmentAnimationInfo> EquipmentAnimationInfo;
        // The item model's own animator; may be absent.
        engine::Ref<engine::Animator> Animator;
        engine::Ref<Equipment::EquipmentPhysicsInfo> EquipmentPhysicsInfo;
        // The point about which equipment motion turns the model; optional.
        engine::Ref<engine::Transform> PhysicsPivot;
        EquipmentModelHandler EquipmentModel;
    };

    // Designer-bound callbacks.
    struct GeneralEvents {
        static void Reflect(engine::Fields<GeneralEvents>& f);

        engine::DesignerEvent<bool> OnEquipped;
        engine::DesignerEvent<bool> OnReload;
        engine::DesignerEvent<bool> OnAim;
        engine::DesignerEvent<> OnUse;
    };

    static constexpr int IdleIndexHash = engine::Animator::StringToHash("Idle Index");
    static constexpr int EquipSpeedHash = engine::Animator::StringToHash("Equip Speed");
    static constexpr int EquipHash = engine::Animator::StringToHash("Equip");
    static constexpr int UnequipHash = engine::Animator::StringToHash("Unequip");
    static constexpr int UnequipSpeedHash = engine::Animator::StringToHash("Unequip Speed");

    EquipmentItem();
    ~EquipmentItem() override;

    const std::string& CorrespondingItemName() const { return m_GeneralInfo.CorrespondingItem; }
    EquipmentModelHandler& EModel() { return m_GeneralInfo.EquipmentModel; }
    const EquipmentModelHandler& EModel() const { return m_GeneralInfo.EquipmentModel; }
    // The designer's settings, or the defaults when none are set. Never none after Initialize.
    Equipment::EquipmentItemInfo* EInfo() const;
    Equipment::EquipmentAnimationInfo* EAnimation() const;
    Equipment::EquipmentPhysicsInfo* EPhysics() const;
    engine::Transform* PhysicsPivot() const;
    engine::Animator* Animator() const;
    // None before Initialize.
    EquipmentHandler* EHandler() const;

    GeneralInfo& General() { return m_GeneralInfo; }
    GeneralEvents& Events() { return m_GeneralEvents; }

    // 1. Once, when the host registers the item.
    virtual void Initialize(EquipmentHandler& eHandler);
    // 2. Each time the item is attached; `item` is what it represents (none for bare hands).
    virtual void Equip(const std::shared_ptr<Items::Item>& item);
    // 3. When the item starts being put away.
    virtual void Unequip();
    // 4., 5. A use request with the rays it aims along; true when the item was used.
    virtual bool TryUseOnce(std::span<const engine::Ray> rays, int useType);
    virtual bool TryUseContinuously(std::span<const engine::Ray> rays, int useType);
    // 6., 7. The first accepted use of a streak, and the end of the streak.
    virtual void OnUseStart();
    virtual void OnUseEnd();
    // 8.
    virtual bool TryChangeUseMode();
    // 9. The item's own factor on the use rays' spread.
    virtual float GetUseRaySpreadMod();
    // 10. Minimum seconds between two uses.
    virtual float GetTimeBetweenUses();
    // 11.
    virtual bool CanBeUsed();
    // 12. How many rays one use casts.
    virtual int GetUseRaysAmount();
    // 13.-15.
    virtual bool TryStartReload();
    virtual bool IsDoneReloading();
    virtual void OnReloadStop();
    // 16.-18.
    virtual bool CanAim();
    virtual void OnAimStart();
    virtual void OnAimStop();

    // Set-up from code (tests and tools build items without a file).
    void SetEquipmentInfo(Equipment::EquipmentItemInfo* info);
    void SetCorrespondingItem(std::string name) { m_GeneralInfo.CorrespondingItem = std::move(name); }

protected:
    GeneralInfo m_GeneralInfo;
    GeneralEvents m_GeneralEvents;
    // The base minimum time between uses.
    float m_UseThreshold = 0.1f;
    // Uses are refused until this time (kinds that use it set it).
    float m_NextTimeCanUse = 0.0f;
    // Aim starts are refused until this time.
    float m_NextTimeCanAim = 0.0f;

private:
    engine::Ref<EquipmentHandler> m_EHandler;
    // Stands in for a missing EquipmentInfo asset.
    std::unique_ptr<Equipment::EquipmentItemInfo> m_DefaultInfo;
};

}  // namespace Varkon::Equipment
