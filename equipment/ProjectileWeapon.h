#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "equipment/EquipmentItem.h"
#include "equipment/ProjectileWeaponInfo.h"
#include "framework/events/Message.h"
#include "framework/events/Value.h"

namespace Varkon {
class CameraPhysicsHandler;
class Inventory;
}  // namespace Varkon

namespace Varkon::Items {
class ItemProperty;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

// Equipment that fires rounds from a magazine: fire modes (safety, semi-automatic, burst, fully
// automatic) with their rates, a rate that may change over a long streak, dry fire, the reload
// sequence (all at once or round by round, with its own empty-magazine reload) and the rounds
// between the magazine and the reserve.
//
// The magazine is an item property of the held item ("Ammo" by default), so it travels with the
// item; the reserve is the count of ammunition items (the item named by the "Ammo Type"
// property) in the player's inventory. CurrentAmmoInfo publishes both. The kinds add what a shot
// sends out (Shoot).
class ProjectileWeapon : public EquipmentItem {
public:
    static void Reflect(engine::Fields<ProjectileWeapon>& f);

    using FireMode = ProjectileWeaponInfo::FireMode;
    using ReloadType = ProjectileWeaponInfo::ReloadType;

    // The rounds in the magazine and in the reserve.
    struct AmmoInfo {
        int CurrentInMagazine = 0;
        int CurrentInStorage = 0;

        bool operator==(const AmmoInfo&) const = default;
        std::string ToString() const;
    };

    static constexpr int FireHash = engine::Animator::StringToHash("Fire");
    static constexpr int FireSpeedHash = engine::Animator::StringToHash("Fire Speed");
    static constexpr int FireIndexHash = engine::Animator::StringToHash("Fire Index");
    static constexpr int ReloadHash = engine::Animator::StringToHash("Reload");
    static constexpr int EmptyReloadHash = engine::Animator::StringToHash("Empty Reload");
    static constexpr int StartReloadHash = engine::Animator::StringToHash("Start Reload");
    static constexpr int EndReloadHash = engine::Animator::StringToHash("End Reload");
    static constexpr int ReloadSpeedHash = engine::Animator::StringToHash("Reload Speed");
    static constexpr int EmptyReloadSpeedHash = engine::Animator::StringToHash("Empty Reload Speed");

    // The fire index a dry fire plays with (after hip, aimed and their alternatives).
    static constexpr int DryFireIndex = 4;
    // Seconds a dry fire holds off the next use.
    static constexpr float DryFirePause = 0.1f;

    ProjectileWeapon();
    ~ProjectileWeapon() override;

    // Sent after every gun shot with the end point of each ray.
    Message<std::span<const engine::Vec3>> FireHitPoints;
    // Sent on every dry fire.
    Message<> DryFire;
    Value<AmmoInfo> CurrentAmmoInfo;

    // One FireMode bit.
    int SelectedFireMode() const { return m_SelectedFireMode; }
    int MagazineSize() const { return m_PW->Shooting.MagazineSize; }
    bool AmmoEnabled() const { return m_PW->Shooting.EnableAmmo; }
    // The designer's settings, or defaults when the item's settings are of another kind.
    ProjectileWeaponInfo& PWInfo() const { return *m_PW; }

    void Initialize(EquipmentHandler& eHandler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    bool TryUseOnce(std::span<const engine::Ray> rays, int useType) override;
    bool TryUseContinuously(std::span<const engine::Ray> rays, int useType) override;
    void OnUseEnd() override;
    float GetTimeBetweenUses() override;
    bool CanBeUsed() override;
    bool TryStartReload() override;
    bool IsDoneReloading() override;
    void OnReloadStop() override;
    void OnAimStart() override;

    // One shot: its sounds, animation, camera kick and the round it takes.
    virtual void Shoot(std::span<const engine::Ray> rays);
    // Sets the base time between uses for the mode.
    virtual void UpdateFireModeSettings(int selectedMode);

    void UpdateAmmoInfo();
    // The rounds in the reserve.
    int GetAmmoCount();
    // Rounds actually moved into the reserve, or out of it.
    int AddAmmoToInventory(int amount);
    int GetAmmoFromInventory(int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

    void SetSelectedFireMode(int mode) { m_SelectedFireMode = mode; }
    // The share of a magazine fired in the current use streak (0 for a magazine of no size).
    float StreakFraction() const;
    // The rate factor of the fire-rate curve at the current streak, within [0.1, 10].
    float FireRateFactor() const;
    Items::ItemProperty* AmmoProperty() const { return m_AmmoProperty; }
    CameraPhysicsHandler* CameraPhysics() const;

private:
    // Camera forces shared once, so queuing them with every shot copies nothing.
    using SharedForces = std::vector<std::shared_ptr<const DelayedCameraForce>>;
    struct ReloadForces {
        SharedForces Loop, Start, End, EmptyLoop;
    };

    engine::Coroutine C_DoBurst();
    void FireOnce(std::span<const engine::Ray> rays);
    bool DryFireOnce();
    bool HasRoundsToFire() const;
    int MagazineCount() const;
    void SetMagazineCount(int count);
    bool MagazineEmpty() const { return MagazineCount() <= 0; }
    int AmmoTypeId() const;
    Inventory* PlayerInventory();
    void ClampMagazine();
    void MoveRoundsIntoMagazine(int rounds);
    bool StartReloadLoop();
    bool ContinueReload();
    void PlayForces(const SharedForces& forces) const;
    void QueueSounds(std::vector<DelayedSound>& sounds);
    void QueuePhase(const SharedForces& forces, std::vector<DelayedSound>& sounds, int trigger);
    void ListenToInventory(bool listen);
    void OnInventoryChanged() { UpdateAmmoInfo(); }
    static SharedForces Share(const std::vector<DelayedCameraForce>& forces);

    ProjectileWeaponInfo* m_PW = nullptr;
    std::unique_ptr<ProjectileWeaponInfo> m_FallbackInfo;
    int m_SelectedFireMode = static_cast<int>(FireMode::SemiAuto);
    int m_CurrentFireAnimIndex = 0;
    int m_AmmoToAdd = 0;
    bool m_ReloadLoopStarted = false;
    float m_ReloadLoopEndTime = -1.0f;
    float m_ReloadStartTime = -1.0f;
    bool m_EndReload = false;
    // The held item, which owns the two properties below.
    std::shared_ptr<Items::Item> m_Item;
    Items::ItemProperty* m_AmmoTypeProperty = nullptr;
    Items::ItemProperty* m_AmmoProperty = nullptr;
    engine::Wait::Seconds m_BurstWait;
    engine::CoroutineHandle m_Burst;
    std::vector<engine::Ray> m_BurstRays;
    SharedForces m_HandlingForces;
    ReloadForces m_ReloadForces;
    engine::Ref<Inventory> m_ListenedInventory;
};

}  // namespace Varkon::Equipment
