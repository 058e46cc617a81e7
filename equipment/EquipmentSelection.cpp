/*
 * Chooses which holster item the player tries to equip. Digits, scrolling and newly holstered
 * items change the holster's SelectedSlot, whose listener TrySelectSlot makes the EquipItem
 * attempt; respawns call TrySelectSlot directly, and drops ask for no item at all. OnStart finds
 * the holster, then listens, then forces the first selection, and that order matters. Digits and
 * scrolling share one pause timer, so a selection by either holds back the other.
 */
#include "equipment/EquipmentSelection.h"

#include <charconv>

#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/ItemContainer.h"
#include "items/ItemSlot.h"

namespace Varkon::Equipment {

namespace {

// Seconds after OnStart during which items arriving in the holster do not change the selection.
constexpr float kHolsterArrivalPause = 0.3f;

float Now() { return engine::Time::time(); }

// The whole text as an integer, or false.
bool ParseInteger(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // "2a", which would otherwise pass as 2.
    return error == std::errc() && ptr == end;
}

}  // namespace

void EquipmentSelection::Reflect(engine::Fields<EquipmentSelection>& f) {
    f.Field("m_HolsterContainerName", &EquipmentSelection::m_HolsterContainerName)
        .Field("m_FirstSelected", &EquipmentSelection::m_FirstSelected)
        .Field("m_EnableScrolling", &EquipmentSelection::m_EnableScrolling)
        .Field("m_InvertScrollDirection", &EquipmentSelection::m_InvertScrollDirection)
        .Field("m_ScrollThreshold", &EquipmentSelection::m_ScrollThreshold)
        .Field("m_ScrollPause", &EquipmentSelection::m_ScrollPause)
        .Field("m_ScrollThroughEmptySlots", &EquipmentSelection::m_ScrollThroughEmptySlots)
        .Field("m_SelectByDigits", &EquipmentSelection::m_SelectByDigits)
        .Field("m_SelectThreshold", &EquipmentSelection::m_SelectThreshold)
        .State("m_CurrentScrollIndex", &EquipmentSelection::m_CurrentScrollIndex)
        .State("m_CurScrollValue", &EquipmentSelection::m_CurScrollValue)
        .State("m_NextTimeCanSelect", &EquipmentSelection::m_NextTimeCanSelect)
        .State("m_CanSelectTime", &EquipmentSelection::m_CanSelectTime);
}

void EquipmentSelection::OnStart() {
    Varkon::Player* player = Player();
    if (!player) return;
    if (Inventory* inventory = player->Inventory().Get()) {
        for (const Inventory::ContainerPtr& container : inventory->Containers()) {
            if (container->Name() == m_HolsterContainerName) {
                m_HolsterContainer = container;
                break;
            }
        }
    }
    // Comes after the search, because Listen attaches to the holster found there, and before the
    // forced update below, so that TrySelectSlot hears it.
    Listen(*player, true);
    if (Items::ItemContainer* holster = m_HolsterContainer.get()) {
        const std::shared_ptr<Items::Item>& equipped = player->EquippedItem.Get();
        // An item already equipped keeps its own slot selected. Otherwise the setting counts from
        // 1, so 1 selects index 0. The forced update notifies even if the slot number stays the
        // same.
        holster->SelectedSlot.SetAndForceUpdate(equipped ? holster->GetPositionOfItem(equipped.get()) : m_FirstSelected - 1);
    }
    m_CanSelectTime = Now() + kHolsterArrivalPause;
}

void EquipmentSelection::OnDestroy() {
    if (Varkon::Player* player = Player()) Listen(*player, false);
}

void EquipmentSelection::Listen(Varkon::Player& player, bool listen) {
    // Repeated calls with the same value do nothing, so no listener is added twice.
    if (listen == m_Listening) return;
    Items::ItemContainer* holster = m_HolsterContainer.get();
    if (listen) {
        player.DropItem.AddListener({this, &EquipmentSelection::OnPlayerDropItem});
        player.Respawn.AddListener({this, &EquipmentSelection::OnPlayerRespawn});
        if (holster) {
            holster->SelectedSlot.AddChangeListener({this, &EquipmentSelection::TrySelectSlot});
            holster->Changed.AddListener({this, &EquipmentSelection::OnHolsterContainerUpdate});
        }
    } else {
        // Removal names the same object and method pairs as the adding branch; a listener added
        // there needs its counterpart here, or it would outlive this component.
        player.DropItem.RemoveListener({this, &EquipmentSelection::OnPlayerDropItem});
        player.Respawn.RemoveListener({this, &EquipmentSelection::OnPlayerRespawn});
        if (holster) {
            holster->SelectedSlot.RemoveChangeListener({this, &EquipmentSelection::TrySelectSlot});
            holster->Changed.RemoveListener({this, &EquipmentSelection::OnHolsterContainerUpdate});
        }
    }
    m_Listening = listen;
}

void EquipmentSelection::TrySelectSlot(const int& index) {
    Varkon::Player* player = Player();
    const Items::ItemContainer* holster = m_HolsterContainer.get();
    // An empty container has to leave here, since the clamp below would get an upper bound of -1.
    if (!player || !holster || holster->Count() == 0) return;
    // With 4 slots, index 9 becomes 3 and index -1 becomes 0.
    const int clamped = engine::Mathf::Clamp(index, 0, holster->Count() - 1);
    player->EquipItem.Try((*holster)[clamped].GetItem(), false);
}

void EquipmentSelection::OnPlayerDropItem(const std::shared_ptr<Items::Item>&) {
    if (Varkon::Player* player = Player()) player->EquipItem.Try(nullptr, true);
}

void EquipmentSelection::OnPlayerRespawn() { TrySelectSlot(m_FirstSelected); }

// A weapon put into the holster is taken out at once (after the start-up fill).
void EquipmentSelection::OnHolsterContainerUpdate(const Items::ItemSlot& slot) {
    Items::ItemContainer* holster = m_HolsterContainer.get();
    // Emptied slots are ignored, so taking an item out does not change the selection from here.
    if (!holster || !(m_CanSelectTime < Now()) || !slot.HasItem()) return;
    // Forced, because the new item may lie in the slot that is already selected, where a plain Set
    // would see no change.
    holster->SelectedSlot.SetAndForceUpdate(holster->GetPositionOfItem(slot.GetItem().get()));
}

void EquipmentSelection::OnUpdate() {
    Varkon::Player* player = Player();
    // Healing blocks both kinds of input, while a pause blocks just scrolling.
    if (!player || player->Healing.Active()) return;
    SelectByDigits(*player);
    if (m_EnableScrolling && !player->Pause.Active()) SelectByScroll(*player);
}

void EquipmentSelection::SelectByDigits(Varkon::Player&) {
    if (!m_SelectByDigits || !engine::Input::anyKeyDown() || !(m_NextTimeCanSelect < Now())) return;
    int digit = 0;
    if (Items::ItemContainer* holster = m_HolsterContainer.get(); holster && ParseInteger(engine::Input::inputString(), digit)) {
        // Typed digits count from 1, so "3" selects index 2.
        holster->SelectedSlot.Set(digit - 1);
    }
    m_NextTimeCanSelect = Now() + m_SelectThreshold;
}

// Scroll input adds up to a full threshold in one direction before a step is taken.
void EquipmentSelection::SelectByScroll(Varkon::Player& player) {
    const float raw = player.ScrollValue.Get();
    const float d = m_InvertScrollDirection ? raw : -raw;
    // The clamp makes the sum land exactly on the threshold, which the equality test below relies
    // on. With a threshold of 0.3, two steps of 0.2 give 0.2 and then 0.3, not 0.4.
    m_CurScrollValue = engine::Mathf::Clamp(m_CurScrollValue + d, -m_ScrollThreshold, m_ScrollThreshold);
    const float full = d >= 0.0f ? m_ScrollThreshold : -m_ScrollThreshold;
    if (m_CurScrollValue != full || !(m_NextTimeCanSelect < Now())) return;
    const int step = d >= 0.0f ? 1 : -1;
    m_CurScrollValue = 0.0f;
    Items::ItemContainer* holster = m_HolsterContainer.get();
    if (holster && holster->Count() > 0) {
        const int count = holster->Count();
        if (m_ScrollThroughEmptySlots) {
            // Adding count before the second remainder keeps the index from going negative: from
            // slot 0 of 4, a step of -1 gives -1, then 3.
            m_CurrentScrollIndex = ((m_CurrentScrollIndex + step) % count + count) % count;
            holster->SelectedSlot.Set(m_CurrentScrollIndex);
        } else if (const int next = holster->NextOccupiedSlot(m_CurrentScrollIndex, step); next >= 0) {
            m_CurrentScrollIndex = next;
            holster->SelectedSlot.Set(next);
        }
    }
    m_NextTimeCanSelect = Now() + m_ScrollPause;
}


}  // namespace Varkon::Equipment
