#pragma once

#include <memory>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "framework/actors/PlayerComponent.h"

namespace Varkon::Items {
class Item;
class ItemContainer;
class ItemSlot;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

// Turns holster selection into equip requests: the holster's selected slot, scroll steps, typed
// digits, a respawn, a drop and a weapon newly put into the holster all end in the player's
// EquipItem attempt. Without a holster container it still answers drops.
class EquipmentSelection : public PlayerComponent {
public:
    static void Reflect(engine::Fields<EquipmentSelection>& f);

    // Tries to equip the item of the slot at `index` (clamped into the holster); an empty slot
    // asks for bare hands.
    void TrySelectSlot(const int& index);
    void OnPlayerDropItem(const std::shared_ptr<Items::Item>& droppedItem);
    void OnPlayerRespawn();
    void OnHolsterContainerUpdate(const Items::ItemSlot& slot);

    Items::ItemContainer* HolsterContainer() const { return m_HolsterContainer.get(); }
    int CurrentScrollIndex() const { return m_CurrentScrollIndex; }

    std::string m_HolsterContainerName;
    // Counted from 1 at start; used as a zero-based index on respawn.
    int m_FirstSelected = 1;
    bool m_EnableScrolling = true;
    bool m_InvertScrollDirection = false;
    float m_ScrollThreshold = 0.3f;
    float m_ScrollPause = 0.3f;
    bool m_ScrollThroughEmptySlots = false;
    bool m_SelectByDigits = true;
    float m_SelectThreshold = 0.3f;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Listen(Varkon::Player& player, bool listen);
    void SelectByDigits(Varkon::Player& player);
    void SelectByScroll(Varkon::Player& player);

    std::shared_ptr<Items::ItemContainer> m_HolsterContainer;
    int m_CurrentScrollIndex = 0;
    float m_CurScrollValue = 0.0f;
    float m_NextTimeCanSelect = 0.0f;
    float m_CanSelectTime = 0.0f;
    bool m_Listening = false;
};

}  // namespace Varkon::Equipment
