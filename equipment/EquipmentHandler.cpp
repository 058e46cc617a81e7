/*
 * Keeps one equipment item in the player's hands and passes use, aim and reload requests to it. On
 * creation the items under this object are registered by item id, initialized and hidden;
 * EquipItem later shows the matching one and hides the one before. Requests go to whatever
 * EquipmentItem() returns, which falls back to the bare hands, and m_NextTimeCanUseItem holds back
 * uses and aiming while an item is taken out or put away. Each update plays the queued sounds that
 * are due and ends a streak of uses that has gone quiet.
 */
#include "equipment/EquipmentHandler.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "equipment/EquipmentPhysicsHandler.h"
#include "equipment/FPArmsHandler.h"
#include "equipment/IEquipmentComponent.h"
#include "equipment/Unarmed.h"
#include "framework/actors/Player.h"
#include "framework/effects/AudioUtils.h"
#include "framework/effects/SoundPlayer.h"
#include "framework/events/Utils.h"
#include "game/MEquipmentItem.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemSlot.h"
#include "player/CameraPhysicsHandler.h"
#include "player/PlayerCamera.h"

namespace Varkon::Equipment {

namespace {

// Upper limit, in seconds, on the pause after which a streak of uses counts as over, however slow
// the item is.
constexpr float kMaxUseStreakGap = 0.3f;
constexpr float kAudioMaxDistance = 500.0f;
// Room for the shotgun's pellets and a reload's worth of queued sounds before anything grows.
constexpr size_t kReservedRays = 16;
constexpr size_t kReservedSounds = 16;

float Now() { return engine::Time::time(); }

}  // namespace

void EquipmentHandler::Reflect(engine::Fields<EquipmentHandler>& f) {
    f.Field("m_FPArmsHandler", &EquipmentHandler::m_FPArmsHandler)
        .Field("m_ItemUseTransform", &EquipmentHandler::m_ItemUseTransform)
        .Field("m_UseRaySpread", &EquipmentHandler::m_UseRaySpread)
        .Field("m_ItemProperties", &EquipmentHandler::m_ItemProperties);
}

// These vectors are cleared and refilled, not replaced, so the capacity reserved here lasts and
// ordinary use does not allocate.
EquipmentHandler::EquipmentHandler() {
    m_UseRays.reserve(kReservedRays);
    m_QueuedSounds.reserve(kReservedSounds);
    m_ComponentScratch.reserve(8);
}

EquipmentHandler::~EquipmentHandler() = default;

// ---- Properties -------------------------------------------------------------------------------

Equipment::EquipmentItem* EquipmentHandler::EquipmentItem() const {
    // The bare hands answer while nothing is attached or once the attached item has been
    // destroyed. The result is still null if no Unarmed was found, so callers check it.
    if (Equipment::EquipmentItem* attached = m_AttachedEquipmentItem.Get()) return attached;
    return m_Unarmed.Get();
}

std::shared_ptr<Items::Item> EquipmentHandler::Item() const {
    // UnequipItem clears m_AttachedItem while the equipment object stays attached; from then on
    // the player's EquippedItem is the answer.
    if (m_AttachedItem) return m_AttachedItem;
    const Varkon::Player* player = const_cast<EquipmentHandler*>(this)->Player();
    return player ? player->EquippedItem.Get() : nullptr;
}

engine::Transform* EquipmentHandler::ItemUseTransform() const {
    // The anchor is optional; without one, use rays start at this object's own transform.
    if (engine::Transform* anchor = m_ItemUseTransform.Get()) return anchor;
    return GetTransform();
}

Equipment::FPArmsHandler* EquipmentHandler::FPArmsHandler() const { return m_FPArmsHandler.Get(); }
EquipmentPhysicsHandler* EquipmentHandler::EPhysicsHandler() const { return m_EquipmentPhysicsHandler.Get(); }
Equipment::Unarmed* EquipmentHandler::UnarmedItem() const { return m_Unarmed.Get(); }

CameraPhysicsHandler* EquipmentHandler::CameraPhysics() {
    Varkon::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().Get() : nullptr;
    return camera ? camera->Physics() : nullptr;
}

engine::AudioSource* EquipmentHandler::AudioSource() const { return m_AudioSource.Get(); }
engine::AudioSource* EquipmentHandler::PersistentAudioSource() const { return m_PersistentAudioSource.Get(); }
void EquipmentHandler::SetItemUseTransform(engine::Transform* anchor) { m_ItemUseTransform = anchor; }
void EquipmentHandler::SetFPArmsHandler(Equipment::FPArmsHandler* arms) { m_FPArmsHandler = arms; }

// ---- Registration -----------------------------------------------------------------------------

void EquipmentHandler::OnCreate() {
    m_EquipmentPhysicsHandler = GetComponent<EquipmentPhysicsHandler>();
    // Set-up of the items runs after the physics handler is found, so they can reach it, but
    // before the audio sources exist: AudioSource() is still null inside their Initialize.
    RegisterEquipmentItems();
    CreateAudioSources();
}

void EquipmentHandler::RegisterEquipmentItems() {
    std::vector<Equipment::Unarmed*> unarmed;
    GetComponentsInChildren(unarmed, true);
    // The first one found becomes the bare hands. The search below finds it again as an ordinary
    // item, which is how it gets initialized and hidden too.
    if (!unarmed.empty()) m_Unarmed = unarmed.front();
    std::vector<Equipment::EquipmentItem*> items;
    GetComponentsInChildren(items, true);
    std::vector<engine::Ref<Equipment::EquipmentItem>> refs(items.begin(), items.end());
    for (const auto& ref : refs) {
        // An item destroyed by an earlier one's set-up is skipped.
        if (Equipment::EquipmentItem* item = ref.Get()) RegisterEquipmentItem(*item);
    }
}

void EquipmentHandler::RegisterEquipmentItem(Equipment::EquipmentItem& item) {
    // The bare hands stay out of the id map, since GetEquipmentItem returns them for id 0. An item
    // that is left out for an unknown name or a duplicate id is still initialized and hidden
    // below; it just cannot be found by id.
    if (&item != m_Unarmed.Get()) {
        const Items::ItemInfo* info = nullptr;
        if (!Items::ItemDatabase::TryGetItemByName(item.CorrespondingItemName(), info)) {
            engine::Log::Warning(this, "Equipment item '{0}' under '{1}' corresponds to '{2}', which is not in the item "
                                 "database; it is left out.", item.GetGameObject()->GetName(), GetGameObject()->GetName(),
                                 item.CorrespondingItemName());
        } else if (m_EquipmentItems.contains(info->Id())) {
            engine::Log::Warning(this, "There are multiple equipment items that correspond to the same item under '{0}'",
                                 GetGameObject()->GetName());
        } else {
            m_EquipmentItems.emplace(info->Id(), &item);
        }
    }
    // The item receives its handler before its components are initialized, so they can go through
    // the item to reach it. Hiding comes last, after all set-up has run.
    item.Initialize(*this);
    ForEachComponentOf(item, [&item](IEquipmentComponent& component) { component.Initialize(item); });
    item.GetGameObject()->SetActive(false);
}

void EquipmentHandler::CreateAudioSources() {
    engine::Transform* own = GetTransform();
    engine::AudioSource* source = AudioUtils::CreateAudioSource("Audio Source", own, engine::Vec3::Zero(), false, 1.0f, 1.0f);
    source->SetMaxDistance(kAudioMaxDistance);
    m_AudioSource = source;
    engine::AudioSource* persistent =
        AudioUtils::CreateAudioSource("Persistent Audio Source", own, engine::Vec3::Zero(), true, 1.0f, 2.5f);
    persistent->SetMaxDistance(kAudioMaxDistance);
    m_PersistentAudioSource = persistent;
}

// The shared scratch vector saves an allocation per call. In return, `call` must not lead back
// into this function, because a nested run would clear the vector while it is being walked.
template <class F>
void EquipmentHandler::ForEachComponentOf(Equipment::EquipmentItem& item, F&& call) {
    m_ComponentScratch.clear();
    item.GetComponents(m_ComponentScratch);
    for (IEquipmentComponent* component : m_ComponentScratch) call(*component);
    m_ComponentScratch.clear();
}

// Gives null for an id that was never registered and also for a registered item that has since
// been destroyed.
Equipment::EquipmentItem* EquipmentHandler::GetEquipmentItem(int itemId) const {
    if (itemId == 0) return m_Unarmed.Get();
    auto it = m_EquipmentItems.find(itemId);
    return it == m_EquipmentItems.end() ? nullptr : it->second.Get();
}

// Looks at the map alone: id 0 gets no special treatment here, and an entry whose item has been
// destroyed still counts.
bool EquipmentHandler::ContainsEquipmentItem(int itemId) const { return m_EquipmentItems.contains(itemId); }

// ---- Attach and detach ------------------------------------------------------------------------

void EquipmentHandler::EquipItem(const std::shared_ptr<Items::Item>& item) {
    // Queued sounds point into the equipment that queued them and camera forces belong to its
    // actions, so both queues are emptied before the hands change.
    ClearDelayedSounds();
    ClearDelayedCamForces();
    m_AttachedItem = item;
    // Hiding comes before showing, so attaching the same item again switches its object off and
    // then on.
    if (Equipment::EquipmentItem* previous = m_AttachedEquipmentItem.Get()) previous->GetGameObject()->SetActive(false);
    Equipment::EquipmentItem* next = FindEquipmentFor(item.get());
    m_AttachedEquipmentItem = next;
    // Reached only when the bare hands are missing as well. Listeners still hear of the change,
    // but the time of the next use is left as it was.
    if (!next) {
        OnChangeItem.Send();
        return;
    }
    next->GetGameObject()->SetActive(true);
    // By now the object is active and attached, so a component that asks the handler for its
    // current item gets this one.
    ForEachComponentOf(*next, [](IEquipmentComponent& component) { component.OnSelected(); });
    const EquipmentItemInfo& info = *next->EInfo();
    const Varkon::Player* player = Player();
    // The new item must already be attached, because the speed set here is multiplied by the
    // current item's own factor. A player who is aiming during the change keeps an aiming speed,
    // now the new item's.
    SetCharacterMovementSpeed(player && player->Aim.Active() ? info.Aiming.AimMovementSpeedMod : 1.0f);
    // Uses and aiming wait until the item is out: equipped at 10.0 s with a duration of 0.5, it
    // refuses them before 10.5 s.
    m_NextTimeCanUseItem = Now() + info.Equipping.Duration;
    OnChangeItem.Send();
    next->Equip(item);
}

Equipment::EquipmentItem* EquipmentHandler::FindEquipmentFor(const Items::Item* item) const {
    // No item is a normal request for the bare hands and gives no warning; an item without
    // equipment ends in the same place but is logged.
    if (!item) return m_Unarmed.Get();
    if (Equipment::EquipmentItem* found = GetEquipmentItem(item->Id())) return found;
    engine::Log::Warning(this, "No equipment under '{0}' corresponds to the item '{1}' (id {2}); bare hands are attached "
                         "instead.", GetGameObject()->GetName(), item->Name(), item->Id());
    return m_Unarmed.Get();
}

// Starts putting the item away but leaves its object attached and visible, so the item can still
// play its part. The next EquipItem or Reset hides it.
void EquipmentHandler::UnequipItem() {
    Equipment::EquipmentItem* attached = m_AttachedEquipmentItem.Get();
    if (!attached) return;
    m_AttachedItem = nullptr;
    m_NextTimeCanUseItem = Now() + attached->EInfo()->Unequipping.Duration;
    attached->Unequip();
}

// The detached item is hidden at once: with nothing attached afterwards, no later attach would
// hide it.
void EquipmentHandler::Reset() {
    Equipment::EquipmentItem* attached = m_AttachedEquipmentItem.Get();
    // Has to run before m_NextTimeCanUseItem is reset below, since it moves that time forward by
    // the put-away duration.
    UnequipItem();
    if (attached) attached->GetGameObject()->SetActive(false);
    m_AttachedEquipmentItem = nullptr;
    m_AttachedItem = nullptr;
    m_ContinuouslyUsedTimes = 0;
    // A negative time lies before any game time, so the next use or aim does not have to wait.
    m_NextTimeCanUseItem = -1.0f;
    ClearDelayedCamForces();
    ClearDelayedSounds();
}

// ---- Use --------------------------------------------------------------------------------------

bool EquipmentHandler::TryUse(bool continuously, int useType) {
    // A use is refused at the very moment the wait ends, while TryStartAim accepts it: with the
    // time at 10.5, at exactly 10.5 aiming may start and a use may not.
    if (m_NextTimeCanUseItem >= Now()) return false;
    Equipment::EquipmentItem* item = EquipmentItem();
    if (!item) return false;
    // The rays are made before the item decides whether it can be used, so a refused attempt draws
    // random numbers too.
    GenerateItemUseRays(Player(), ItemUseTransform(), item->GetUseRaysAmount(), item->GetUseRaySpreadMod(), m_UseRays);
    const bool used = continuously ? item->TryUseContinuously(m_UseRays, useType) : item->TryUseOnce(m_UseRays, useType);
    if (!used) return false;
    // Only the first successful use of a streak starts the activity and notifies the item; later
    // ones just raise the count and renew the time that EndUseStreakIfIdle measures from.
    if (!UsingItem.Active()) {
        UsingItem.ForceStart();
        item->OnUseStart();
    }
    ++m_ContinuouslyUsedTimes;
    m_LastUseTime = Now();
    return true;
}

float EquipmentHandler::MovementSpreadMod(const Humanoid* humanoid) const {
    if (!humanoid) return 1.0f;
    float spread = 1.0f;
    // The first active state in this order decides, so a jump outweighs running. Aiming then
    // scales that result instead of replacing it: a walk factor of 1.5 with an aim factor of 0.4
    // gives 0.6.
    if (humanoid->Jump.Active()) spread = m_UseRaySpread.JumpSpreadMod;
    else if (humanoid->Run.Active()) spread = m_UseRaySpread.RunSpreadMod;
    else if (humanoid->Crouch.Active()) spread = m_UseRaySpread.CrouchSpreadMod;
    else if (humanoid->Prone.Active()) spread = m_UseRaySpread.ProneSpreadMod;
    else if (humanoid->Walk.Active()) spread = m_UseRaySpread.WalkSpreadMod;
    if (humanoid->Aim.Active()) spread *= m_UseRaySpread.AimSpreadMod;
    return spread;
}

// Each ray turns the anchor's forward direction by a random angle of up to `spread` degrees
// about the anchor's own right and up axes.
void EquipmentHandler::GenerateItemUseRays(const Humanoid* humanoid, const engine::Transform* anchor, int raysAmount,
                                           float equipmentSpreadMod, std::vector<engine::Ray>& rays) const {
    rays.clear();
    if (!anchor) anchor = GetTransform();
    const float spread = MovementSpreadMod(humanoid) * equipmentSpreadMod;
    const engine::Vec3 origin = anchor->GetPosition();
    const engine::Vec3 forward = anchor->Forward();
    // Zero or negative amounts still give one ray.
    const int count = std::max(raysAmount, 1);
    for (int i = 0; i < count; ++i) {
        // The two angles are drawn independently, so the rays fill a square rather than a circle:
        // with a spread of 2 degrees a ray in the corner strays by about 2.8.
        const float x = engine::Random::Range(-spread, spread);
        const float y = engine::Random::Range(-spread, spread);
        const engine::Vec3 angles = anchor->TransformVector({x, y, 0.0f});
        rays.emplace_back(origin, engine::Quat::Euler(angles) * forward);
    }
}

void EquipmentHandler::OnUpdate() {
    PlayDueSounds();
    EndUseStreakIfIdle();
}

void EquipmentHandler::EndUseStreakIfIdle() {
    Equipment::EquipmentItem* item = EquipmentItem();
    if (!item || !UsingItem.Active()) return;
    // The allowed pause is twice the item's time between uses, within the limit: 0.1 s gives 0.2
    // s, while 0.5 s would give 1.0 and is cut to 0.3.
    const float gap = engine::Mathf::Clamp(2.0f * item->GetTimeBetweenUses(), 0.0f, kMaxUseStreakGap);
    if (Now() <= m_LastUseTime + gap) return;
    UsingItem.ForceStop();
    item->OnUseEnd();
    m_ContinuouslyUsedTimes = 0;
}

// ---- Aim, reload, movement --------------------------------------------------------------------

bool EquipmentHandler::TryStartAim() {
    if (m_NextTimeCanUseItem > Now()) return false;
    Equipment::EquipmentItem* item = EquipmentItem();
    if (!item) return false;
    const EquipmentItemInfo::AimingInfo& aiming = item->EInfo()->Aiming;
    const Varkon::Player* player = Player();
    // The ground check applies only with a player; without one, aiming depends on the item alone.
    if (!aiming.AimWhileAirborne && player && !player->IsGrounded.Get()) return false;
    if (!aiming.Enabled || !item->CanAim()) return false;
    // Set only after every check has passed, so a refused aim leaves the player's speed untouched.
    SetCharacterMovementSpeed(aiming.AimMovementSpeedMod);
    item->OnAimStart();
    return true;
}

void EquipmentHandler::OnAimStop() {
    // A multiplier of 1 takes away only the aiming factor; the item's own movement factor stays in
    // force.
    SetCharacterMovementSpeed(1.0f);
    if (Equipment::EquipmentItem* item = EquipmentItem()) item->OnAimStop();
}

bool EquipmentHandler::TryStartReload() {
    Equipment::EquipmentItem* item = EquipmentItem();
    return item && item->TryStartReload();
}

bool EquipmentHandler::IsDoneReloading() {
    Equipment::EquipmentItem* item = EquipmentItem();
    return item && item->IsDoneReloading();
}

void EquipmentHandler::OnReloadStop() {
    // Camera forces still waiting are dropped, but sounds already queued stay and play when due.
    ClearDelayedCamForces();
    if (Equipment::EquipmentItem* item = EquipmentItem()) item->OnReloadStop();
}

void EquipmentHandler::OnGroundedChange(bool grounded) {
    Equipment::EquipmentItem* item = EquipmentItem();
    Varkon::Player* player = Player();
    // Only leaving the ground with an item that cannot be aimed in the air ends the aim; landing
    // changes nothing. TryStartAim makes the same test, so aiming cannot start again before the
    // player lands.
    if (!item || grounded || !player || item->EInfo()->Aiming.AimWhileAirborne) return;
    player->Aim.ForceStop();
}

void EquipmentHandler::SetCharacterMovementSpeed(float multiplier) {
    Varkon::Player* player = Player();
    if (!player) return;
    const Equipment::EquipmentItem* item = EquipmentItem();
    const float own = item ? item->EInfo()->General.MovementSpeedMod : 1.0f;
    // Replaces the factor instead of scaling the old one, so repeated calls do not add up: an item
    // factor of 0.9 with an aiming multiplier of 0.5 sets 0.45, and a later multiplier of 1 sets
    // 0.9.
    player->MovementSpeedFactor.Set(own * multiplier);
}

void EquipmentHandler::ClearDelayedCamForces() {
    if (CameraPhysicsHandler* camera = CameraPhysics()) camera->ClearQueuedCamForces();
}

// ---- Animator parameters ----------------------------------------------------------------------

template <class Set>
void EquipmentHandler::ForEachAnimator(Set&& set) const {
    // The item's animator comes first, then the arms', and either may be missing. Giving both the
    // same parameter keeps hands and item in step.
    if (const Equipment::EquipmentItem* item = EquipmentItem()) {
        if (engine::Animator* animator = item->Animator()) set(*animator);
    }
    if (const Equipment::FPArmsHandler* arms = FPArmsHandler()) {
        if (engine::Animator* animator = arms->Animator()) set(*animator);
    }
}

void EquipmentHandler::Animator_SetTrigger(const std::string& name) {
    ForEachAnimator([&](engine::Animator& a) { a.SetTrigger(name); });
}
void EquipmentHandler::Animator_SetTrigger(int hash) {
    ForEachAnimator([&](engine::Animator& a) { a.SetTrigger(hash); });
}
void EquipmentHandler::Animator_SetBool(const std::string& name, bool value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetBool(name, value); });
}
void EquipmentHandler::Animator_SetBool(int hash, bool value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetBool(hash, value); });
}
void EquipmentHandler::Animator_SetInteger(const std::string& name, int value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetInteger(name, value); });
}
void EquipmentHandler::Animator_SetInteger(int hash, int value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetInteger(hash, value); });
}
void EquipmentHandler::Animator_SetFloat(const std::string& name, float value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetFloat(name, value); });
}
void EquipmentHandler::Animator_SetFloat(int hash, float value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetFloat(hash, value); });
}

// ---- Sounds -----------------------------------------------------------------------------------

void EquipmentHandler::PlaySound(SoundPlayer& soundPlayer, float volume, ItemSelection::Method selectionMethod) {
    soundPlayer.Play(selectionMethod, m_AudioSource.Get(), volume);
}

void EquipmentHandler::PlayPersistentAudio(SoundPlayer& soundPlayer, float volume, ItemSelection::Method selectionMethod) {
    soundPlayer.Play(selectionMethod, m_PersistentAudioSource.Get(), volume);
}

void EquipmentHandler::PlayPersistentAudio(engine::AudioClip* clip, float volume) {
    engine::AudioSource* source = m_PersistentAudioSource.Get();
    // A missing clip or source makes this a silent no-op.
    if (source && clip) source->PlayOneShot(clip, volume);
}

void EquipmentHandler::PlayDelayedSound(DelayedSound& delayedSound) {
    // The due time is fixed here, so a later change to Delay does not move it, whereas the sound
    // itself is read from the entry when it plays.
    m_QueuedSounds.emplace_back(delayedSound, Now() + delayedSound.Delay);
}

void EquipmentHandler::PlayDelayedSounds(std::span<DelayedSound> clipsData) {
    // Delays all count from this call rather than from one another: entries of 0.2 and 0.5 play
    // 0.2 s and 0.5 s from now.
    for (DelayedSound& entry : clipsData) PlayDelayedSound(entry);
}

void EquipmentHandler::ClearDelayedSounds() { m_QueuedSounds.clear(); }

// Due entries play in queue order and leave; the others keep their order.
void EquipmentHandler::PlayDueSounds() {
    if (m_QueuedSounds.empty()) return;
    const float now = Now();
    engine::AudioSource* source = m_AudioSource.Get();
    // Playing inside the predicate works because erase_if tests each entry exactly once. Nothing
    // called from here may add to or clear the queue, which is being compacted meanwhile.
    std::erase_if(m_QueuedSounds, [now, source](const QueuedSound& queued) {
        if (queued.PlayTime() > now) return false;
        queued.Entry().Sound.Play(ItemSelection::Method::RandomExcludeLast, source, 1.0f);
        return true;
    });
}

// ---- The weapon catalogue ---------------------------------------------------------------------

void EquipmentHandler::OnStart() { SubscribeToCatalogue(true); }

void EquipmentHandler::OnEnable() {
    // Before the start, subscribing is left to OnStart; this covers a component that is enabled
    // again later.
    if (IsStarted()) SubscribeToCatalogue(true);
}

void EquipmentHandler::OnDisable() { SubscribeToCatalogue(false); }

void EquipmentHandler::OnDestroy() {
    SubscribeToCatalogue(false);
    m_QueuedSounds.clear();
}

void EquipmentHandler::SubscribeToCatalogue(bool subscribe) {
    // The flag makes repeated calls harmless: OnDisable followed by OnDestroy removes the listener
    // once, and it is not added twice.
    if (subscribe == m_SubscribedToCatalogue) return;
    // The same object and method are used for adding and removing, so the removal names the
    // listener that was added.
    const GameEvent<const MEquipmentItem&>::Listener listener{this, &EquipmentHandler::Equip};
    if (subscribe) Utils::Equip.AddListener(listener);
    else Utils::Equip.RemoveListener(listener);
    m_SubscribedToCatalogue = subscribe;
}

void EquipmentHandler::Equip(const MEquipmentItem& equipmentItem) {
    const Items::ItemInfo* info = nullptr;
    // The lookup comes before any change, so an unknown name leaves the hands and the holster as
    // they were.
    if (!Items::ItemDatabase::TryGetItemByName(equipmentItem.m_Item, info)) {
        engine::Log::Warning(this, "The catalogue asked to equip '{0}', which is not in the item database; nothing is "
                             "equipped.", equipmentItem.m_Item);
        return;
    }
    // Must precede adding the new item below, which bears the same name and would be removed with
    // the old copies.
    RemoveHolsterItemsNamed(equipmentItem.m_Item);
    auto item = std::make_shared<Items::Item>(*info, 1);
    // What the hands held is put away first, as on any change of item: left equipped, it would
    // go on answering the player's events on the pick's animator.
    if (Equipment::EquipmentItem* current = EquipmentItem()) {
        // The streak is closed while the old item is still current; left open, EndUseStreakIfIdle
        // would later send OnUseEnd to the new item instead.
        if (UsingItem.Active()) {
            UsingItem.ForceStop();
            current->OnUseEnd();
        }
        UnequipItem();
    }
    // Sets the next use time from the new item's equip duration, overwriting the put-away time set
    // just before, so the two waits do not add up.
    EquipItem(item);
    Varkon::Player* player = Player();
    if (!player) return;
    // The pick is what the player holds from here on, so when it arrives in the holster the
    // selection's equip request finds it already in the hands instead of putting it away and
    // taking it out again.
    player->EquippedItem.Set(item);
    // Without an inventory the pick is still held; it just has no place in a holster.
    if (Inventory* inventory = player->Inventory().Get()) inventory->AddItem(item, Items::ItemContainerFlags::Holster);
    // Read after EquipItem, so the player is given the newly attached equipment, or the bare hands
    // if none matched.
    player->ActiveEquipmentItem.Set(EquipmentItem());
    // The pickup's interaction is ended here once pickups carry one (equipmentItem.itemPickup).
}

// Repeated picks of one catalogue entry replace the earlier copy instead of filling the holster.
void EquipmentHandler::RemoveHolsterItemsNamed(const std::string& name) {
    Varkon::Player* player = Player();
    Inventory* inventory = player ? player->Inventory().Get() : nullptr;
    if (!inventory) return;
    for (const Inventory::ContainerPtr& container : inventory->Containers()) {
        // Copies in other containers are kept.
        if (!Items::MatchesFlags(container->Flag(), Items::ItemContainerFlags::Holster)) continue;
        for (const auto& slot : *container) {
            // The name is read only from a filled slot, and a match empties the slot without
            // removing it from its container.
            if (slot->HasItem() && slot->GetItem()->Name() == name) slot->SetItem(nullptr);
        }
    }
}

}  // namespace Varkon::Equipment
