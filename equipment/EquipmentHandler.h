#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "equipment/DelayedSound.h"
#include "equipment/ItemPropertiesDictionary.h"
#include "equipment/UseRaySpread.h"
#include "framework/actors/PlayerComponent.h"
#include "framework/effects/ItemSelection.h"
#include "framework/events/Activity.h"
#include "framework/events/Message.h"

class MEquipmentItem;

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Varkon {
class CameraPhysicsHandler;
class Humanoid;
class SoundPlayer;
}  // namespace Varkon

namespace Varkon::Items {
class Item;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

class EquipmentItem;
class EquipmentPhysicsHandler;
class IEquipmentComponent;
class FPArmsHandler;
class Unarmed;

// The host of the player's first-person equipment. Every equipment item is a child of it; when it
// is created it registers them by the id of the item they represent and hides them, and from
// then on shows the one attached. It turns use requests into aimed rays, keeps the use streak,
// forwards aim and reload, plays the equipment's sounds (at once or delayed) on two sources of
// its own and sends animator parameters to both the item's and the arms' animator.
//
// It decides nothing about when the player may equip or use: PlayerEquipmentController, the
// approver of the player's requests, calls it.
//
// Set-up that can fail is checked: an item whose CorrespondingItem is not in the database is
// left out with a warning; equipping an item no equipment is registered for attaches bare hands
// with a warning; a use before anything was attached goes to bare hands.
class EquipmentHandler : public PlayerComponent {
public:
    static void Reflect(engine::Fields<EquipmentHandler>& f);

    EquipmentHandler();
    ~EquipmentHandler() override;

    // Sent each time an equipment item is attached.
    Message<> OnChangeItem;
    // Active while the player is in a use streak.
    Activity<> UsingItem;

    // The attached equipment item, or bare hands when none is attached (none only without any).
    Equipment::EquipmentItem* EquipmentItem() const;
    // The item the attached equipment represents; the player's equipped item when none is held.
    std::shared_ptr<Items::Item> Item() const;
    void SetItem(std::shared_ptr<Items::Item> item) { m_AttachedItem = std::move(item); }
    int ContinuouslyUsedTimes() const { return m_ContinuouslyUsedTimes; }
    engine::Transform* ItemUseTransform() const;
    const ItemPropertiesDictionary& ItemProperties() const { return m_ItemProperties; }
    Equipment::FPArmsHandler* FPArmsHandler() const;
    EquipmentPhysicsHandler* EPhysicsHandler() const;
    // The bare-hands item, or none when the host has no Unarmed child.
    Equipment::Unarmed* UnarmedItem() const;
    // The player camera's physics handler (camera forces, head-bob), or none.
    CameraPhysicsHandler* CameraPhysics();

    // 1. Detaches everything (on the player's death).
    virtual void Reset();
    // 2. Attaches the equipment for `item`; none attaches bare hands.
    virtual void EquipItem(const std::shared_ptr<Items::Item>& item);
    // 3. Starts putting the attached item away; it stays shown until the next attach.
    virtual void UnequipItem();
    // 4.
    virtual bool TryUse(bool continuously, int useType);
    // 5., 6.
    virtual bool TryStartAim();
    virtual void OnAimStop();
    // 7.-9.
    virtual bool TryStartReload();
    virtual bool IsDoneReloading();
    virtual void OnReloadStop();
    // 10.
    virtual void OnGroundedChange(bool grounded);
    // 11. The player's movement speed factor: the attached item's own factor times `multiplier`.
    virtual void SetCharacterMovementSpeed(float multiplier);
    // 14.
    virtual void ClearDelayedCamForces();
    // 15.-22. Set on the attached item's animator, then on the arms' animator (each if present).
    virtual void Animator_SetTrigger(const std::string& name);
    virtual void Animator_SetTrigger(int hash);
    virtual void Animator_SetBool(const std::string& name, bool value);
    virtual void Animator_SetBool(int hash, bool value);
    virtual void Animator_SetInteger(const std::string& name, int value);
    virtual void Animator_SetInteger(int hash, int value);
    virtual void Animator_SetFloat(const std::string& name, float value);
    virtual void Animator_SetFloat(int hash, float value);

    // Bare hands for id 0, else the registered equipment for the id, else none.
    Equipment::EquipmentItem* GetEquipmentItem(int itemId) const;
    // Whether equipment is registered for the id (bare hands never is).
    bool ContainsEquipmentItem(int itemId) const;

    // Fills `rays` with `raysAmount` rays from the anchor's position, around its forward direction,
    // spread by the humanoid's movement state (none: no state factor) times `equipmentSpreadMod`.
    // The list is cleared first; once it has the capacity it allocates nothing.
    void GenerateItemUseRays(const Humanoid* humanoid, const engine::Transform* anchor, int raysAmount,
                             float equipmentSpreadMod, std::vector<engine::Ray>& rays) const;
    // The spread factor of the humanoid's movement state (1 without one).
    float MovementSpreadMod(const Humanoid* humanoid) const;

    void PlaySound(SoundPlayer& soundPlayer, float volume,
                   ItemSelection::Method selectionMethod = ItemSelection::Method::RandomExcludeLast);
    void PlayPersistentAudio(SoundPlayer& soundPlayer, float volume,
                             ItemSelection::Method selectionMethod = ItemSelection::Method::RandomExcludeLast);
    void PlayPersistentAudio(engine::AudioClip* clip, float volume);
    // Queues the entry to play at now + its delay. The entry must outlive the queue (see
    // QueuedSound).
    void PlayDelayedSound(DelayedSound& delayedSound);
    void PlayDelayedSounds(std::span<DelayedSound> clipsData);
    void ClearDelayedSounds();
    std::span<const QueuedSound> QueuedSounds() const { return m_QueuedSounds; }

    // The weapon catalogue's equip: makes a new item of the entry's name, attaches it and puts it
    // into the player's holster (after taking out a holster item of the same name). An unknown
    // name does nothing.
    void Equip(const MEquipmentItem& equipmentItem);

    engine::AudioSource* AudioSource() const;
    engine::AudioSource* PersistentAudioSource() const;

    // Set-up from code.
    void SetItemUseTransform(engine::Transform* anchor);
    void SetUseRaySpread(const UseRaySpread& spread) { m_UseRaySpread = spread; }
    void SetFPArmsHandler(Equipment::FPArmsHandler* arms);

protected:
    // 12. Registers the child items and makes the audio sources.
    void OnCreate() override;
    // 13. The sound queue, then the end of the use streak.
    void OnUpdate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterEquipmentItems();
    void RegisterEquipmentItem(Equipment::EquipmentItem& item);
    template <class F>
    void ForEachComponentOf(Equipment::EquipmentItem& item, F&& call);
    template <class Set>
    void ForEachAnimator(Set&& set) const;
    Equipment::EquipmentItem* FindEquipmentFor(const Items::Item* item) const;
    void CreateAudioSources();
    void PlayDueSounds();
    void EndUseStreakIfIdle();
    void SubscribeToCatalogue(bool subscribe);
    void RemoveHolsterItemsNamed(const std::string& name);

    engine::Ref<EquipmentPhysicsHandler> m_EquipmentPhysicsHandler;
    engine::Ref<Equipment::FPArmsHandler> m_FPArmsHandler;
    engine::Ref<engine::Transform> m_ItemUseTransform;
    UseRaySpread m_UseRaySpread;
    ItemPropertiesDictionary m_ItemProperties;
    engine::Ref<Equipment::EquipmentItem> m_AttachedEquipmentItem;
    std::shared_ptr<Items::Item> m_AttachedItem;
    engine::Ref<Equipment::Unarmed> m_Unarmed;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<engine::AudioSource> m_PersistentAudioSource;
    int m_ContinuouslyUsedTimes = 0;
    float m_NextTimeCanUseItem = -1.0f;
    std::vector<QueuedSound> m_QueuedSounds;
    std::unordered_map<int, engine::Ref<Equipment::EquipmentItem>> m_EquipmentItems;
    std::vector<engine::Ray> m_UseRays;
    std::vector<IEquipmentComponent*> m_ComponentScratch;
    // Game time of the last accepted use; the use streak ends a while after it.
    float m_LastUseTime = 0.0f;
    bool m_SubscribedToCatalogue = false;
};

}  // namespace Varkon::Equipment
