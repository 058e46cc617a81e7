/*
 * Fires and reloads a weapon whose rounds are a property of the equipped item and whose reserve
 * lies in the player's inventory. Initialize picks the settings and Equip binds the item's
 * properties; both must come before use. A use passes through FireOnce to Shoot, which takes the
 * round, and a burst repeats Shoot from a coroutine. TryStartReload begins a reload, repeated
 * IsDoneReloading calls move it on, and OnReloadStop closes it. CurrentAmmoInfo is a published
 * copy of the counts that the firing check reads, so a changed magazine needs an UpdateAmmoInfo.
 */
#include "equipment/ProjectileWeapon.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "equipment/EquipmentHandler.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemProperty.h"
#include "player/CameraPhysicsHandler.h"

namespace Varkon::Equipment {

namespace {

constexpr int ModeBit(ProjectileWeaponInfo::FireMode mode) { return static_cast<int>(mode); }

}  // namespace

// "Total" is the reserve alone: 12 loaded and 90 in the inventory give "Ammo In Mag: 12. Total
// Ammo: 90".
std::string ProjectileWeapon::AmmoInfo::ToString() const {
    return engine::Format("Ammo In Mag: {0}. Total Ammo: {1}", CurrentInMagazine, CurrentInStorage);
}

void ProjectileWeapon::Reflect(engine::Fields<ProjectileWeapon>& f) {
    f.Base<EquipmentItem>().State("SelectedFireMode", &ProjectileWeapon::m_SelectedFireMode);
}

// The fallback settings keep m_PW from being null before Initialize and when the item has settings
// of another kind.
ProjectileWeapon::ProjectileWeapon() : m_FallbackInfo(std::make_unique<ProjectileWeaponInfo>()) {
    m_PW = m_FallbackInfo.get();
}

ProjectileWeapon::~ProjectileWeapon() = default;

// ---- Set-up ----

void ProjectileWeapon::Initialize(EquipmentHandler& eHandler) {
    EquipmentItem::Initialize(eHandler);
    m_PW = dynamic_cast<ProjectileWeaponInfo*>(EInfo());
    if (!m_PW) {
        engine::Log::Error(this, "'{0}' has no projectile weapon settings; it fires with the defaults.",
                           GetGameObject()->GetName());
        m_PW = m_FallbackInfo.get();
    }
    const ProjectileWeaponInfo::ShootingInfo& shooting = m_PW->Shooting;
    // The wait between burst shots: a BurstDuration of 0.3 with 3 shots gives 0.1 seconds. The
    // test avoids a division by a length of 0.
    m_BurstWait = engine::Wait::Seconds(shooting.BurstLength > 0 ? shooting.BurstDuration / shooting.BurstLength : 0.0f);
    m_BurstRays.reserve(8);
    m_HandlingForces = Share(shooting.HandlingCamForces);
    const ProjectileWeaponInfo::ReloadingInfo& reloading = m_PW->Reloading;
    m_ReloadForces = {Share(reloading.ReloadLoopCamForces), Share(reloading.ReloadStartCamForces),
                      Share(reloading.ReloadEndCamForces), Share(reloading.EmptyReloadLoopCamForces)};
    // The selected mode is saved state, so its time between uses has to be worked out here and not
    // only when the mode changes.
    UpdateFireModeSettings(m_SelectedFireMode);
}

// Copies each force once into shared ownership, so a delayed force handed to the camera does not
// depend on the settings list. Later edits to that list do not reach the copies.
ProjectileWeapon::SharedForces ProjectileWeapon::Share(const std::vector<DelayedCameraForce>& forces) {
    SharedForces shared;
    shared.reserve(forces.size());
    for (const DelayedCameraForce& force : forces) shared.push_back(std::make_shared<const DelayedCameraForce>(force));
    return shared;
}

void ProjectileWeapon::Equip(const std::shared_ptr<Items::Item>& item) {
    EquipmentItem::Equip(item);
    m_Item = item;
    const ItemPropertiesDictionary& names = EHandler()->ItemProperties();
    m_AmmoProperty = item ? item->GetProperty(names.AmmoProperty()) : nullptr;
    m_AmmoTypeProperty = item ? item->GetProperty(names.AmmoTypeProperty()) : nullptr;
    if (AmmoEnabled()) {
        if (m_AmmoProperty) {
            ClampMagazine();
        } else {
            engine::Log::Error(this, "Equipment item with name '{0}' has ammo enabled but no ammo property found on the item.",
                               GetGameObject()->GetName());
        }
        UpdateAmmoInfo();
    }
    EHandler()->Animator_SetFloat(FireSpeedHash, m_PW->Shooting.FireAnimationSpeed);
    EHandler()->Animator_SetFloat(EmptyReloadSpeedHash, m_PW->Reloading.EmptyReloadAnimationSpeed);
    EHandler()->Animator_SetFloat(ReloadSpeedHash, m_PW->Reloading.ReloadAnimationSpeed);
}

// Rounds above a full magazine go to the reserve; the count never reads below 0.
void ProjectileWeapon::ClampMagazine() {
    const int count = m_AmmoProperty->Integer();
    // With a size of 30, a count of 35 sends 5 to the reserve and keeps 30, and a count of -2
    // becomes 0. A negative size is raised to 0 because std::clamp needs its lower bound not to
    // exceed the upper.
    const int size = std::max(MagazineSize(), 0);
    if (count > size) AddAmmoToInventory(count - size);
    SetMagazineCount(std::clamp(count, 0, size));
}

void ProjectileWeapon::OnEnable() { ListenToInventory(true); }
void ProjectileWeapon::OnDisable() { ListenToInventory(false); }

void ProjectileWeapon::ListenToInventory(bool listen) {
    // The old listener goes first, so enabling twice does not subscribe twice. It is removed from
    // the remembered inventory, which may no longer be the player's current one.
    if (Inventory* listened = m_ListenedInventory.Get()) {
        listened->ContainerChanged.RemoveListener({this, &ProjectileWeapon::OnInventoryChanged});
    }
    m_ListenedInventory = nullptr;
    if (!listen) return;
    if (Inventory* inventory = PlayerInventory()) {
        inventory->ContainerChanged.AddListener({this, &ProjectileWeapon::OnInventoryChanged});
        m_ListenedInventory = inventory;
    }
}

// ---- Rate of fire ----

void ProjectileWeapon::UpdateFireModeSettings(int selectedMode) {
    // Sets the base seconds between uses. Full auto at 600 rounds per minute gives 0.1; a burst of
    // 0.3 with a pause of 0.2 gives 0.5, so the next burst waits for the whole of this one. An
    // unlisted mode, or full auto with a rate of 0, keeps the previous value.
    const ProjectileWeaponInfo::ShootingInfo& shooting = m_PW->Shooting;
    if (selectedMode == ModeBit(FireMode::Safety) || selectedMode == ModeBit(FireMode::SemiAuto)) {
        m_UseThreshold = shooting.FireDuration;
    } else if (selectedMode == ModeBit(FireMode::Burst)) {
        m_UseThreshold = shooting.BurstDuration + shooting.BurstPause;
    } else if (selectedMode == ModeBit(FireMode::FullAuto) && shooting.RoundsPerMinute > 0) {
        m_UseThreshold = 60.0f / static_cast<float>(shooting.RoundsPerMinute);
    }
}

// After 15 uses in a row with a magazine of 30 the result is 0.5. It is not capped at 1, and a
// size of 0 or less gives 0.
float ProjectileWeapon::StreakFraction() const {
    const int size = MagazineSize();
    if (size <= 0) return 0.0f;
    const EquipmentHandler* host = EHandler();
    const int used = host ? host->ContinuouslyUsedTimes() : 0;
    return static_cast<float>(used) / static_cast<float>(size);
}

float ProjectileWeapon::FireRateFactor() const {
    const float rate = m_PW->Shooting.FireRateOverTime.Evaluate(StreakFraction());
    // A curve value of 2 halves the time between uses. The limits keep the factor usable at
    // extremes: a value of 0.05 would give 20 and is held at 10.
    return std::clamp(1.0f / rate, 0.1f, 10.0f);
}

float ProjectileWeapon::GetTimeBetweenUses() { return m_UseThreshold * FireRateFactor(); }

// ---- Use ----

bool ProjectileWeapon::CanBeUsed() { return HasRoundsToFire(); }

// Reads the published count rather than the item's property, so a change to the magazine counts
// here only after UpdateAmmoInfo. With ammo disabled there is always something to fire.
bool ProjectileWeapon::HasRoundsToFire() const { return !AmmoEnabled() || CurrentAmmoInfo.Get().CurrentInMagazine > 0; }

bool ProjectileWeapon::TryUseOnce(std::span<const engine::Ray> rays, int) {
    const float now = engine::Time::time();
    if (now <= m_NextTimeCanUse) return false;
    // Comes after the time check, so dry clicks are paced as well.
    if (!HasRoundsToFire() || m_SelectedFireMode == ModeBit(FireMode::Safety)) return DryFireOnce();
    // The factor is read before this shot joins the streak.
    const float factor = FireRateFactor();
    FireOnce(rays);
    m_NextTimeCanUse = now + m_UseThreshold * factor;
    // Raised once per accepted request, so a burst of three shots raises it once.
    m_GeneralEvents.OnUse.Invoke();
    return true;
}

bool ProjectileWeapon::TryUseContinuously(std::span<const engine::Ray> rays, int useType) {
    // Empty and safety are ruled out before TryUseOnce, so holding the trigger makes no dry
    // clicks.
    if (m_SelectedFireMode != ModeBit(FireMode::FullAuto) || !HasRoundsToFire()) return false;
    return TryUseOnce(rays, useType);
}

void ProjectileWeapon::FireOnce(std::span<const engine::Ray> rays) {
    if (m_SelectedFireMode != ModeBit(FireMode::Burst)) {
        Shoot(rays);
        return;
    }
    // Ends a burst that is still running, so two never fire side by side. The rays passed in are
    // not used, as the burst makes its own.
    StopCoroutine(m_Burst);
    m_Burst = StartCoroutine(C_DoBurst());
}

// The first shot leaves at once, inside the use request; each shot aims afresh.
engine::Coroutine ProjectileWeapon::C_DoBurst() {
    const int length = m_PW->Shooting.BurstLength;
    for (int i = 0; i < length; ++i) {
        EquipmentHandler* host = EHandler();
        // Checked before each shot, because Shoot lowers the count: with 2 rounds left a burst of
        // 3 fires twice and ends.
        if (!host || !CanBeUsed()) co_return;
        host->GenerateItemUseRays(Player(), host->ItemUseTransform(), GetUseRaysAmount(), GetUseRaySpreadMod(),
                                  m_BurstRays);
        Shoot(m_BurstRays);
        co_await m_BurstWait;
    }
}

// A click on an empty magazine or on safety; false, since nothing was fired.
bool ProjectileWeapon::DryFireOnce() {
    Varkon::Player* player = Player();
    // During a reload the click is silent and does not touch the next use time.
    if (player && player->Reload.Active()) return false;
    EquipmentHandler* host = EHandler();
    host->PlaySound(m_PW->Shooting.DryShootAudio, 1.0f);
    if (m_PW->Shooting.HasDryFireAnim) {
        host->Animator_SetFloat(FireIndexHash, static_cast<float>(DryFireIndex));
        host->Animator_SetTrigger(FireHash);
    }
    DryFire.Send();
    m_NextTimeCanUse = engine::Time::time() + DryFirePause;
    return false;
}

void ProjectileWeapon::Shoot(std::span<const engine::Ray>) {
    EquipmentHandler* host = EHandler();
    ProjectileWeaponInfo::ShootingInfo& shooting = m_PW->Shooting;
    host->PlaySound(shooting.ShootAudio, 1.0f);
    // The device's short vibration per shot joins here once the vibration options exist.
    host->PlayDelayedSounds(shooting.HandlingAudio);
    Varkon::Player* player = Player();
    if (player && player->IsGrounded.Get() && !shooting.CasingDropAudio.empty()) {
        host->PlayDelayedSounds(shooting.CasingDropAudio);
    }
    const int aimed = player && player->Aim.Active() ? 1 : 0;
    // Packs two choices into one index: 0 is the first animation from the hip, 1 the same aimed, 2
    // and 3 the alternative from the hip and aimed. It is set before the trigger that uses it.
    host->Animator_SetFloat(FireIndexHash, static_cast<float>(2 * m_CurrentFireAnimIndex + aimed));
    if (shooting.HasAlternativeFireAnim) m_CurrentFireAnimIndex = 1 - m_CurrentFireAnimIndex;
    host->Animator_SetTrigger(FireHash);
    PlayForces(m_HandlingForces);
    // Counted here rather than through the inventory's notice, which a weapon held outside every
    // container never hears.
    if (AmmoEnabled() && m_AmmoProperty) {
        SetMagazineCount(std::max(MagazineCount() - 1, 0));
        UpdateAmmoInfo();
    }
}

void ProjectileWeapon::OnUseEnd() {
    SoundPlayer& tail = m_PW->Shooting.ShootTailAudio;
    if (tail.ClipCount() > 0) EHandler()->PlayPersistentAudio(tail, 1.0f);
}

void ProjectileWeapon::OnAimStart() {
    EquipmentItem::OnAimStart();
    EHandler()->PlaySound(EInfo()->Aiming.AimSounds, 1.0f);
}

// ---- Ammunition ----

int ProjectileWeapon::MagazineCount() const { return m_AmmoProperty ? m_AmmoProperty->Integer() : 0; }

void ProjectileWeapon::SetMagazineCount(int count) {
    if (m_AmmoProperty) m_AmmoProperty->SetInteger(count);
}

int ProjectileWeapon::AmmoTypeId() const { return m_AmmoTypeProperty ? m_AmmoTypeProperty->ItemId() : 0; }

Inventory* ProjectileWeapon::PlayerInventory() {
    Varkon::Player* player = Player();
    return player ? player->Inventory().Get() : nullptr;
}

void ProjectileWeapon::UpdateAmmoInfo() {
    if (!AmmoEnabled()) return;
    // Both counts are set together, so listeners do not see a new magazine with an old reserve.
    CurrentAmmoInfo.Set({MagazineCount(), GetAmmoCount()});
}

int ProjectileWeapon::GetAmmoCount() {
    Inventory* inventory = PlayerInventory();
    if (!inventory || !m_AmmoTypeProperty) return 0;
    return inventory->GetItemCount(AmmoTypeId());
}

int ProjectileWeapon::AddAmmoToInventory(int amount) {
    Inventory* inventory = PlayerInventory();
    if (!inventory || !m_AmmoTypeProperty || amount < 1) return 0;
    return inventory->AddItem(AmmoTypeId(), amount, Items::ItemContainerFlags::Storage);
}

int ProjectileWeapon::GetAmmoFromInventory(int amount) {
    Inventory* inventory = PlayerInventory();
    if (!inventory || !m_AmmoTypeProperty || amount < 1) return 0;
    return inventory->RemoveItemsWithID(AmmoTypeId(), amount, Items::ItemContainerFlags::Storage);
}

// Only what the reserve really gave goes in.
void ProjectileWeapon::MoveRoundsIntoMagazine(int rounds) {
    const int taken = GetAmmoFromInventory(rounds);
    SetMagazineCount(std::min(MagazineCount() + taken, std::max(MagazineSize(), 0)));
    // Taking 1 of 5 leaves 4 to add. If 10 are asked for and only 7 come, the rest is dropped to
    // 0, so the reload can finish instead of waiting for rounds that are not there.
    m_AmmoToAdd = taken < rounds ? 0 : m_AmmoToAdd - rounds;
}

// ---- Reload ----

bool ProjectileWeapon::TryStartReload() {
    const float now = engine::Time::time();
    // OnReloadStop sets the end time to the current time, and the strict comparison then refuses a
    // new reload within that same moment.
    if (!(m_ReloadLoopEndTime < now) || !AmmoEnabled() || !m_AmmoProperty) return false;
    const int inMagazine = MagazineCount();
    if (inMagazine >= MagazineSize()) return false;
    // A magazine of 30 holding 12 has room for 18; with 10 in reserve, 10 are planned. The rounds
    // move only later, so breaking off here costs nothing.
    m_AmmoToAdd = std::min(MagazineSize() - inMagazine, GetAmmoCount());
    if (m_AmmoToAdd < 1) return false;

    EHandler()->ClearDelayedSounds();
    const ProjectileWeaponInfo::ReloadingInfo& reloading = m_PW->Reloading;
    const bool progressive = reloading.ReloadType == ReloadType::Progressive;
    if (inMagazine <= 0 && reloading.HasEmptyReload) {
        if (progressive) {
            m_ReloadStartTime = now + reloading.EmptyReloadDuration;
        } else {
            // The next progress check finds the magazine empty and only marks the loop as started;
            // the fill then waits for this time.
            m_ReloadLoopEndTime = now + reloading.EmptyReloadDuration;
        }
        QueuePhase(m_ReloadForces.EmptyLoop, m_PW->Reloading.EmptyReloadSounds, EmptyReloadHash);
    } else if (progressive) {
        m_ReloadStartTime = now + reloading.ReloadStartDuration;
        QueuePhase(m_ReloadForces.Start, m_PW->Reloading.ReloadStartSounds, StartReloadHash);
    } else {
        // A one-go reload has no start phase: its loop runs from here, so the first progress check
        // does not start it over and queue its trigger, sounds and camera forces a second time.
        m_ReloadLoopStarted = true;
        m_ReloadLoopEndTime = now + reloading.ReloadDuration;
        QueuePhase(m_ReloadForces.Loop, m_PW->Reloading.ReloadSounds, ReloadHash);
    }
    if (!progressive) UpdateAmmoInfo();
    // OnReloadStop sends the matching false.
    m_GeneralEvents.OnReload.Invoke(true);
    return true;
}

// Not a plain question: each call may start a phase or move rounds. It must be repeated during a
// reload, and once it returns true the caller has to stop the reload so that OnReloadStop resets
// the flags.
bool ProjectileWeapon::IsDoneReloading() {
    if (!m_ReloadLoopStarted) return StartReloadLoop();
    if (engine::Time::time() < m_ReloadLoopEndTime) return false;
    return ContinueReload();
}

// The progress check that ends the start phase (or an empty reload's animation).
bool ProjectileWeapon::StartReloadLoop() {
    const float now = engine::Time::time();
    if (now <= m_ReloadStartTime) return false;
    ProjectileWeaponInfo::ReloadingInfo& reloading = m_PW->Reloading;
    // Set before the branches below, so later checks wait on the loop's end time instead of coming
    // back here.
    m_ReloadLoopStarted = true;
    if (MagazineEmpty() && reloading.HasEmptyReload) {
        // Unless it goes on round by round, the whole magazine is filled when the loop time ends.
        if (!reloading.ProgressiveEmptyReload || reloading.ReloadType != ReloadType::Progressive) return false;
        // With a single round to add, the empty animation has already covered it, so the round
        // goes in and the reload is done. With more, the start phase is played next and
        // ContinueReload adds them one by one.
        if (m_AmmoToAdd < 2) {
            MoveRoundsIntoMagazine(1);
            UpdateAmmoInfo();
            return true;
        }
        m_ReloadLoopEndTime = now + reloading.ReloadStartDuration;
        QueuePhase(m_ReloadForces.Start, reloading.ReloadStartSounds, StartReloadHash);
        return false;
    }
    m_ReloadLoopEndTime = now + reloading.ReloadDuration;
    QueuePhase(m_ReloadForces.Loop, reloading.ReloadSounds, ReloadHash);
    return false;
}

// A loop (or the end animation) has run its time.
bool ProjectileWeapon::ContinueReload() {
    const float now = engine::Time::time();
    ProjectileWeaponInfo::ReloadingInfo& reloading = m_PW->Reloading;
    // The whole plan goes in at once. MoveRoundsIntoMagazine then leaves m_AmmoToAdd at 0, so the
    // return below reports the reload as done.
    if (reloading.ReloadType == ReloadType::Once || (MagazineEmpty() && !reloading.ProgressiveEmptyReload)) {
        MoveRoundsIntoMagazine(m_AmmoToAdd);
    } else {
        // With 3 rounds planned, the first two calls each add one and queue another loop, the
        // third adds the last and queues the end phase, and a fourth finds m_EndReload set, clears
        // it and returns true.
        if (m_AmmoToAdd >= 1) MoveRoundsIntoMagazine(1);
        if (m_AmmoToAdd > 0) {
            QueuePhase(m_ReloadForces.Loop, reloading.ReloadSounds, ReloadHash);
            m_ReloadLoopEndTime = now + reloading.ReloadDuration;
        } else if (m_EndReload) {
            m_EndReload = false;
        } else {
            // Holds back the finished answer for one more phase, although no rounds are left to
            // add.
            m_EndReload = true;
            m_ReloadLoopEndTime = now + reloading.ReloadEndDuration;
            QueuePhase(m_ReloadForces.End, reloading.ReloadEndSounds, EndReloadHash);
        }
    }
    UpdateAmmoInfo();
    return !m_EndReload && m_AmmoToAdd == 0;
}

void ProjectileWeapon::OnReloadStop() {
    // A reload that is broken off may have an end time in the future, which would block the next
    // TryStartReload. Rounds already moved stay in the magazine, and m_AmmoToAdd is worked out
    // anew at the next start.
    m_ReloadLoopEndTime = engine::Time::time();
    m_EndReload = false;
    m_ReloadLoopStarted = false;
    EHandler()->ClearDelayedSounds();
    m_GeneralEvents.OnReload.Invoke(false);
}

// ---- Effects ----

CameraPhysicsHandler* ProjectileWeapon::CameraPhysics() const {
    EquipmentHandler* host = EHandler();
    return host ? host->CameraPhysics() : nullptr;
}

void ProjectileWeapon::PlayForces(const SharedForces& forces) const {
    CameraPhysicsHandler* camera = CameraPhysics();
    // Without a host or camera the forces are skipped and the shot or reload goes on.
    if (!camera) return;
    for (const std::shared_ptr<const DelayedCameraForce>& force : forces) camera->PlayDelayedCameraForce(force);
}

void ProjectileWeapon::QueueSounds(std::vector<DelayedSound>& sounds) { EHandler()->PlayDelayedSounds(sounds); }

// A reload phase: its animation trigger, camera forces and sounds.
void ProjectileWeapon::QueuePhase(const SharedForces& forces, std::vector<DelayedSound>& sounds, int trigger) {
    // Sets no times: the caller has to set the phase's end time itself.
    EHandler()->Animator_SetTrigger(trigger);
    PlayForces(forces);
    QueueSounds(sounds);
}

}  // namespace Varkon::Equipment
