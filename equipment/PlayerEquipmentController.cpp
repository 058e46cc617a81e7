/*
 * Checks the player's equipment requests against the player's state and passes those that fit to
 * the active host. Install hooks the private methods into the player's requests and events, and
 * from then on control comes in through these hooks and OnUpdate. An item change has two steps:
 * ChangeItem puts the old item away and sets a time, and OnUpdate calls Equip once that time has
 * passed. A reload likewise starts in OnReloadStart and is ended by OnUpdate when the host reports
 * it done.
 */
#include "equipment/PlayerEquipmentController.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemSlot.h"

namespace Varkon::Equipment {

namespace {
float Now() { return engine::Time::time(); }
}  // namespace

void PlayerEquipmentController::Reflect(engine::Fields<PlayerEquipmentController>& f) {
    f.Field("m_FPCamera", &PlayerEquipmentController::m_FPCamera)
        .Field("m_AimWhileReloading", &PlayerEquipmentController::m_AimWhileReloading)
        .Field("m_ReloadWhileProne", &PlayerEquipmentController::m_ReloadWhileProne)
        .Field("m_AutoReloadOnEmpty", &PlayerEquipmentController::m_AutoReloadOnEmpty)
        .Field("m_EquipmentHandlers", &PlayerEquipmentController::m_EquipmentHandlers)
        .State("m_NextTimeCanAutoReload", &PlayerEquipmentController::m_NextTimeCanAutoReload)
        .State("m_NextTimeToEquip", &PlayerEquipmentController::m_NextTimeToEquip)
        .State("m_WaitingToEquip", &PlayerEquipmentController::m_WaitingToEquip);
}

EquipmentHandler* PlayerEquipmentController::ActiveEHandler() const { return m_ActiveEHandler.Get(); }

void PlayerEquipmentController::SetEquipmentHandlers(std::vector<engine::Ref<EquipmentHandler>> handlers) {
    m_EquipmentHandlers = std::move(handlers);
    m_ActiveEHandler = m_EquipmentHandlers.empty() ? nullptr : m_EquipmentHandlers.front().Get();
}

void PlayerEquipmentController::SetFPCamera(engine::Camera* camera) { m_FPCamera = camera; }

// ---- Set-up -----------------------------------------------------------------------------------

void PlayerEquipmentController::OnCreate() {
    Varkon::Player* player = Player();
    if (!player) {
        engine::Log::Error(this, "Player Equipment Controller on '{0}' has no player on its object or above it; it "
                           "approves nothing.", GetGameObject()->GetName());
        return;
    }
    if (m_EquipmentHandlers.empty() || !m_EquipmentHandlers.front().Get()) {
        engine::Log::Warning(this, "Player Equipment Controller on '{0}' has no equipment host; nothing can be equipped "
                             "or used.", GetGameObject()->GetName());
    }
    m_ActiveEHandler = m_EquipmentHandlers.empty() ? nullptr : m_EquipmentHandlers.front().Get();
    Install(*player);
}

void PlayerEquipmentController::Install(Varkon::Player& player) {
    // A second pass would add the listeners again, and one death or aim stop could then be handled
    // twice.
    if (m_Installed) return;
    player.EquipItem.SetTryer({this, &PlayerEquipmentController::TryChangeItem});
    player.SwapItem.SetTryer({this, &PlayerEquipmentController::TrySwapItems});
    player.DestroyEquippedItem.SetTryer({this, &PlayerEquipmentController::TryDestroyHeldItem});
    player.Death.AddListener({this, &PlayerEquipmentController::OnDeath});
    player.UseItem.SetTryer({this, &PlayerEquipmentController::TryUse});
    player.Aim.SetStartTryer({this, &PlayerEquipmentController::TryStartAim});
    player.Aim.AddStopListener({this, &PlayerEquipmentController::OnAimStop});
    player.Reload.SetStartTryer({this, &PlayerEquipmentController::OnReloadStart});
    player.Reload.AddStopListener({this, &PlayerEquipmentController::OnReloadStop});
    player.ChangeUseMode.SetTryer({this, &PlayerEquipmentController::TryChangeUseMode});
    player.ObjectInProximity.AddChangeListener({this, &PlayerEquipmentController::OnChanged_ObjectInProximity});
    player.IsGrounded.AddChangeListener({this, &PlayerEquipmentController::OnGroundedChange});
    m_Installed = true;
}

// ---- Item change ------------------------------------------------------------------------------

bool PlayerEquipmentController::TryChangeItem(const std::shared_ptr<Items::Item>& item, const bool& instantly) {
    const Varkon::Player* player = Player();
    // A null item is a valid request and means empty hands. Items are compared by pointer, so only
    // the very same item object is refused.
    if (!player || (item && item == player->EquippedItem.Get())) return false;
    ChangeItem(item, instantly);
    return true;
}

void PlayerEquipmentController::ChangeItem(const std::shared_ptr<Items::Item>& item, bool instantly) {
    Varkon::Player* player = Player();
    if (!player) return;
    // EquippedItem changes right away below, but the equipment for it comes out only when OnUpdate
    // sees this flag; until then this class leaves ActiveEquipmentItem as it was.
    m_WaitingToEquip = true;
    EquipmentHandler* host = ActiveEHandler();
    if (EquipmentItem* current = host ? host->EquipmentItem() : nullptr) {
        // The use is ended before the item goes away, so the item still gets its OnUseEnd; a
        // projectile weapon plays its tail sound there.
        if (host->UsingItem.Active()) {
            host->UsingItem.ForceStop();
            current->OnUseEnd();
        }
        StopAimAndReload(*player);
        host->UnequipItem();
        // With a put-away time of 0.5 begun at 10.0, the new item comes out on the first update
        // after 10.5. An instant change leaves the time alone, so an earlier deadline that is
        // still running holds.
        if (!instantly) m_NextTimeToEquip = Now() + current->EInfo()->Unequipping.Duration;
    }
    player->EquippedItem.Set(item);
}

void PlayerEquipmentController::Equip(const std::shared_ptr<Items::Item>& item) {
    Varkon::Player* player = Player();
    if (!player) return;
    // A null item stays with the host in charge. Otherwise the first host in the list that has
    // equipment for the item wins, and if none has, the active host is kept and still asked to
    // equip it.
    if (item) {
        for (const auto& handler : m_EquipmentHandlers) {
            EquipmentHandler* h = handler.Get();
            if (h && h->ContainsEquipmentItem(item->Id())) {
                m_ActiveEHandler = h;
                break;
            }
        }
    }
    StopAimAndReload(*player);
    EquipmentHandler* host = ActiveEHandler();
    if (!host) return;
    host->EquipItem(item);
    EquipmentItem* equipped = host->EquipmentItem();
    player->ActiveEquipmentItem.Set(equipped);
    engine::Camera* camera = m_FPCamera.Get();
    if (camera && equipped && equipped->EModel().HasSettings()) camera->SetFieldOfView(equipped->EModel().TargetFOV());
}

void PlayerEquipmentController::OnUpdate() {
    Varkon::Player* player = Player();
    EquipmentHandler* host = ActiveEHandler();
    if (!player || !host) return;
    // The host is asked only while a reload runs. A ProjectileWeapon moves its reload on inside
    // IsDoneReloading, so the question has to be repeated until the reload ends.
    if (player->Reload.Active() && host->IsDoneReloading()) player->Reload.ForceStop();
    if (m_WaitingToEquip && Now() > m_NextTimeToEquip) {
        // Cleared first: the take-out may itself start another change.
        m_WaitingToEquip = false;
        Equip(player->EquippedItem.Get());
    }
}

void PlayerEquipmentController::StopAimAndReload(Varkon::Player& player) {
    player.Aim.ForceStop();
    player.Reload.ForceStop();
}

// ---- Use --------------------------------------------------------------------------------------

bool PlayerEquipmentController::TryUse(const bool& continuously, const int& useIndex) {
    Varkon::Player* player = Player();
    EquipmentHandler* host = ActiveEHandler();
    EquipmentItem* eItem = host ? host->EquipmentItem() : nullptr;
    if (!player || !eItem) return false;
    const EquipmentItemInfo::GeneralInfo& general = eItem->EInfo()->General;
    // Read before the shot: the use that fires the last round still counts as usable and returns
    // below, so the automatic reload waits for a later press.
    const bool usable = eItem->CanBeUsed();
    // A fresh press may break off a reload if the item allows it and has something to fire. This
    // has to come before CanUseItem, which refuses while a reload is active.
    if (!continuously && player->Reload.Active() && general.CanStopReloading && usable) player->Reload.ForceStop();
    if (!CanUseItem(eItem)) return false;
    const bool used = host->TryUse(continuously, useIndex);
    if (used) {
        const float cost = general.StaminaTakePerUse;
        if (cost > 0.0f) player->Stamina.Set(std::max(player->Stamina.Get() - cost, 0.0f));
        // An accepted use holds off the automatic reload: one at 20.0 keeps it back until after
        // 20.35.
        m_NextTimeCanAutoReload = Now() + AutoReloadDelay;
    }
    if (usable) return used;
    // Only a new press on an item that was not usable gets this far; a held use starts no reload,
    // nor does a use that CanUseItem refused above.
    if (m_AutoReloadOnEmpty && !continuously && m_NextTimeCanAutoReload < Now()) player->Reload.TryStart();
    return used;
}

bool PlayerEquipmentController::CanUseItem(EquipmentItem* eItem) {
    const Varkon::Player* player = Player();
    if (!eItem || !player) return false;
    const EquipmentItemInfo::GeneralInfo& general = eItem->EInfo()->General;
    if (!player->IsGrounded.Get() && !general.UseWhileAirborne) return false;
    if (player->Run.Active() && !general.UseWhileRunning) return false;
    const float cost = general.StaminaTakePerUse;
    // Stamina must exceed the cost, not just equal it: a cost of 10 is refused at 10 and leaves
    // 0.5 at 10.5. Items without a cost skip the test and work at 0 stamina.
    if (cost > 0.0f && !(player->Stamina.Get() > cost)) return false;
    return !player->Reload.Active();
}

bool PlayerEquipmentController::ContainsEquipmentItem(const Items::Item* item) const {
    if (!item) return false;
    return std::any_of(m_EquipmentHandlers.begin(), m_EquipmentHandlers.end(), [item](const auto& handler) {
        const EquipmentHandler* h = handler.Get();
        return h && h->ContainsEquipmentItem(item->Id());
    });
}

// ---- Aim, reload, use mode --------------------------------------------------------------------

bool PlayerEquipmentController::TryStartAim() {
    const Varkon::Player* player = Player();
    EquipmentHandler* host = ActiveEHandler();
    if (!player || !host) return false;
    if (player->Run.Active() || player->Reload.Active()) return false;
    if (!m_AimWhileReloading && player->Aim.Active()) return false;
    return host->TryStartAim();
}

void PlayerEquipmentController::OnAimStop() {
    if (EquipmentHandler* host = ActiveEHandler()) host->OnAimStop();
}

bool PlayerEquipmentController::OnReloadStart() {
    Varkon::Player* player = Player();
    EquipmentHandler* host = ActiveEHandler();
    if (!player || !host) return false;
    if (player->Prone.Active() && !m_ReloadWhileProne) return false;
    if (!host->TryStartReload()) return false;
    // Aim is dropped only after the host has accepted, so a refused reload, such as one with a
    // full magazine, leaves the player aiming.
    if (player->Aim.Active() && !m_AimWhileReloading) player->Aim.ForceStop();
    return true;
}

void PlayerEquipmentController::OnReloadStop() {
    if (EquipmentHandler* host = ActiveEHandler()) host->OnReloadStop();
}

bool PlayerEquipmentController::TryChangeUseMode() {
    const Varkon::Player* player = Player();
    const EquipmentHandler* host = ActiveEHandler();
    if (!player || !host || player->Reload.Active() || player->Run.Active() || !host->EquipmentItem()) return false;
    EquipmentItem* active = player->ActiveEquipmentItem.Get().Get();
    return active && active->TryChangeUseMode();
}

void PlayerEquipmentController::OnChanged_ObjectInProximity(const engine::Ref<engine::Collider>& collider) {
    Varkon::Player* player = Player();
    const EquipmentHandler* host = ActiveEHandler();
    // A change to no object fails IsAlive and leaves the aim alone.
    if (player && host && host->EquipmentItem() && collider.IsAlive() && player->Aim.Active()) player->Aim.ForceStop();
}

void PlayerEquipmentController::OnGroundedChange(const bool& grounded) {
    if (EquipmentHandler* host = ActiveEHandler()) host->OnGroundedChange(grounded);
}

// ---- Destroy, swap, death ---------------------------------------------------------------------

bool PlayerEquipmentController::TryDestroyHeldItem() {
    Varkon::Player* player = Player();
    if (!player) return false;
    // This copy of the pointer keeps the item alive after the inventory lets go of it.
    const std::shared_ptr<Items::Item> held = player->EquippedItem.Get();
    if (!held) return false;
    if (Inventory* inventory = player->Inventory().Get()) inventory->RemoveItem(held.get());
    // Goes through the player's request, which leads back to TryChangeItem, so use, aim and reload
    // are ended as in a normal change, but without the put-away wait.
    player->EquipItem.Try(nullptr, true);
    return true;
}

bool PlayerEquipmentController::TrySwapItems(const std::shared_ptr<Items::Item>& item) {
    Varkon::Player* player = Player();
    if (!player) return false;
    const std::shared_ptr<Items::Item> held = player->EquippedItem.Get();
    if (!held || !ContainsEquipmentItem(item.get())) return false;
    Inventory* inventory = player->Inventory().Get();
    // Looked up before the drop, as the held item may no longer lead to its slot afterwards.
    Items::ItemSlot* slot = inventory ? inventory->GetItemSlot(held.get()) : nullptr;
    if (!player->DropItem.Try(held)) return false;
    player->DestroyEquippedItem.Try();
    player->EquipItem.Try(item, true);
    if (slot) slot->SetItem(item);
    return true;
}

void PlayerEquipmentController::OnDeath() {
    // Cancels a take-out that is still pending, so OnUpdate does not carry it out after death; the
    // cleared times keep old waits from holding up later requests.
    m_WaitingToEquip = false;
    m_NextTimeCanAutoReload = 0.0f;
    m_NextTimeToEquip = 0.0f;
    if (EquipmentHandler* host = ActiveEHandler()) host->Reset();
}

}  // namespace Varkon::Equipment
