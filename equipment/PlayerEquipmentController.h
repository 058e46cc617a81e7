#pragma once

#include <memory>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace Varkon::Items {
class Item;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

class EquipmentHandler;
class EquipmentItem;

// The one approver of the player's equipment requests: equip, swap, destroy, use, change use
// mode, aim and reload. It decides whether a request fits the player's state, times the put-away
// and take-out of an item change, ends reloads, reloads an empty weapon by itself, charges
// stamina per use and stops aiming on death, on leaving the ground and near interactive objects.
// It drives the active equipment host; it changes nothing else directly.
class PlayerEquipmentController : public PlayerComponent {
public:
    static void Reflect(engine::Fields<PlayerEquipmentController>& f);

    // Seconds after an accepted use before an empty weapon reloads by itself.
    static constexpr float AutoReloadDelay = 0.35f;

    // The host in charge; none without hosts.
    EquipmentHandler* ActiveEHandler() const;

    // Takes `item` out with the host that has equipment for it.
    void Equip(const std::shared_ptr<Items::Item>& item);
    // Puts the current item away and, at once or after its put-away time, takes `item` out.
    void ChangeItem(const std::shared_ptr<Items::Item>& item, bool instantly);
    bool CanUseItem(EquipmentItem* eItem);
    bool ContainsEquipmentItem(const Items::Item* item) const;
    bool WaitingToEquip() const { return m_WaitingToEquip; }

    // Set-up from code.
    void SetEquipmentHandlers(std::vector<engine::Ref<EquipmentHandler>> handlers);
    void SetFPCamera(engine::Camera* camera);

    bool m_AimWhileReloading = false;
    bool m_ReloadWhileProne = false;
    bool m_AutoReloadOnEmpty = true;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Install(Varkon::Player& player);
    bool TryChangeItem(const std::shared_ptr<Items::Item>& item, const bool& instantly);
    bool TrySwapItems(const std::shared_ptr<Items::Item>& item);
    bool TryDestroyHeldItem();
    void OnDeath();
    bool TryUse(const bool& continuously, const int& useIndex);
    bool TryStartAim();
    void OnAimStop();
    bool OnReloadStart();
    void OnReloadStop();
    bool TryChangeUseMode();
    void OnChanged_ObjectInProximity(const engine::Ref<engine::Collider>& collider);
    void OnGroundedChange(const bool& grounded);
    void StopAimAndReload(Varkon::Player& player);

    engine::Ref<EquipmentHandler> m_ActiveEHandler;
    engine::Ref<engine::Camera> m_FPCamera;
    std::vector<engine::Ref<EquipmentHandler>> m_EquipmentHandlers;
    float m_NextTimeCanAutoReload = 0.0f;
    float m_NextTimeToEquip = 0.0f;
    bool m_WaitingToEquip = false;
    bool m_Installed = false;
};

}  // namespace Varkon::Equipment
