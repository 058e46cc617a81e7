/*
 * Implements a fixed row of item slots that admits, stacks, swaps and removes items. The counted
 * adds share one path: an id or name is resolved to a definition, AllowsItem checks it, and
 * AddItemToSlot fills the slots. Counting and removal walk the same row, matching by id, name or
 * object address. The constructor hooks OnSlotChanged onto the slots it makes, so a change in one
 * of them reaches listeners of the container's Changed message.
 */
#include "items/ItemContainer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "items/Item.h"
#include "items/ItemLookup.h"

namespace Varkon::Items {

ItemContainer::ItemContainer(ItemContainerSettings settings, engine::Transform* transform)
    : m_Transform(transform),
      m_Name(std::move(settings.name)),
      m_Flag(settings.flag),
      m_OneStackPerItem(settings.oneStackPerItem),
      m_ValidCategories(std::move(settings.validCategories)),
      m_RequiredProperties(std::move(settings.requiredProperties)) {
    // A negative size becomes 0 here, since casting it to size_t for reserve would ask for an
    // enormous allocation.
    const int count = std::max(settings.size, 0);
    m_Slots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto slot = std::make_shared<ItemSlot>();
        slot->Changed.AddListener({this, &ItemContainer::OnSlotChanged});
        m_Slots.push_back(std::move(slot));
    }
    SelectedSlot.SetFilter({this, &ItemContainer::FilterSelectedSlotIndex});
}

// Slots are shared objects that may outlive the container: take its listener off them.
ItemContainer::~ItemContainer() {
    for (const auto& slot : m_Slots) {
        slot->Changed.RemoveListener({this, &ItemContainer::OnSlotChanged});
    }
}

ItemSlot* ItemContainer::SlotAt(int index) const {
    return index >= 0 && index < Count() ? m_Slots[static_cast<size_t>(index)].get() : nullptr;
}

void ItemContainer::SetSlot(int index, std::shared_ptr<ItemSlot> slot) {
    if (!slot || index < 0 || index >= Count()) return;
    std::shared_ptr<ItemSlot>& place = m_Slots[static_cast<size_t>(index)];
    // The listener comes off before the pointer is replaced, because the old slot may live on
    // elsewhere and would still call this container.
    place->Changed.RemoveListener({this, &ItemContainer::OnSlotChanged});
    place = std::move(slot);
}

engine::Transform* ItemContainer::GetTransform() const { return m_Transform.Get(); }

bool ItemContainer::AllowsItem(const Item& item) const {
    const ItemInfo* info = detail::FindDefinition(item.Id());
    return info && AllowsItem(*info);
}

// Categories are alternatives, while required properties are cumulative: with categories Food and
// Tools and properties Weight and Price, a Food item whose definition has only Weight is refused.
bool ItemContainer::AllowsItem(const ItemInfo& itemInfo) const {
    if (!m_ValidCategories.empty() &&
        std::find(m_ValidCategories.begin(), m_ValidCategories.end(), itemInfo.Category()) == m_ValidCategories.end())
        return false;
    for (const std::string& required : m_RequiredProperties) {
        const auto& properties = itemInfo.Properties();
        const bool has = std::any_of(properties.begin(), properties.end(),
                                     [&](const ItemPropertyInfo& p) { return p.Name() == required; });
        if (!has) return false;
    }
    return true;
}

int ItemContainer::AddItem(const ItemInfo& itemInfo, int amount, CustomProperties customProperties) {
    if (amount < 1 || !AllowsItem(itemInfo)) return 0;
    if (m_OneStackPerItem) {
        int index = GetSlotIndexForItem(itemInfo.Id());
        if (index < 0) index = FirstEmptySlot();
        // Whatever does not fit in that one slot is not placed elsewhere.
        return index < 0 ? 0 : AddItemToSlot(*m_Slots[static_cast<size_t>(index)], itemInfo, amount, customProperties);
    }
    // The row is walked once, each slot being offered what is still left. An empty slot ahead of a
    // partly filled stack is used first: with slot 0 empty and slot 1 holding the same item, 3
    // units start in slot 0.
    int added = 0;
    for (const auto& slot : m_Slots) {
        added += AddItemToSlot(*slot, itemInfo, amount - added, customProperties);
        if (added == amount) return amount;
    }
    return added;
}

int ItemContainer::AddItem(std::string_view name, int amount, CustomProperties customProperties) {
    const ItemInfo* info = detail::FindDefinition(name);
    return info ? AddItem(*info, amount, customProperties) : 0;
}

int ItemContainer::AddItem(int id, int amount, CustomProperties customProperties) {
    const ItemInfo* info = detail::FindDefinition(id);
    return info ? AddItem(*info, amount, customProperties) : 0;
}

bool ItemContainer::AddItem(const std::shared_ptr<Item>& item) {
    if (!item) return false;
    const ItemInfo* info = detail::FindDefinition(item->Id());
    if (!info || !AllowsItem(*info)) return false;
    if (info->StackSize() > 1) {
        const std::span<const ItemProperty> properties = item->Properties();
        return AddItem(*info, item->CurrentStackSize(), properties) > 0;
    }
    const int index = FirstEmptySlot();
    if (index < 0) return false;
    m_Slots[static_cast<size_t>(index)]->SetItem(item);
    return true;
}

bool ItemContainer::AddOrSwap(ItemContainer& slotParent, ItemSlot& slot) {
    if (!slot.HasItem() || !AllowsItem(*slot.GetItem())) return false;
    const std::shared_ptr<Item> moved = slot.GetItem();
    const int empty = FirstEmptySlot();
    if (empty >= 0) {
        m_Slots[static_cast<size_t>(empty)]->SetItem(moved);
        slot.SetItem(nullptr);
        return true;
    }
    // With no empty slot found, the row either has no slots, where front() would be undefined, or
    // is full, so the first slot has an item to dereference below.
    if (m_Slots.empty()) return false;
    ItemSlot& first = *m_Slots.front();
    if (!slotParent.AllowsItem(*first.GetItem())) return false;
    const std::shared_ptr<Item> displaced = first.GetItem();
    first.SetItem(moved);
    slot.SetItem(displaced);
    return true;
}

// The amount still owed shrinks slot by slot: with stacks of 3 and 5 and an amount of 6, the first
// gives 3, the second gives 3, and the walk stops.
int ItemContainer::RemoveItem(std::string_view name, int amount) {
    int removed = 0;
    if (amount < 1) return 0;
    for (const auto& slot : m_Slots) {
        if (!slot->HasItem() || slot->GetItem()->Name() != name) continue;
        removed += slot->RemoveFromStack(amount - removed);
        if (removed == amount) break;
    }
    return removed;
}

int ItemContainer::RemoveItem(int id, int amount) {
    int removed = 0;
    if (amount < 1) return 0;
    for (const auto& slot : m_Slots) {
        if (!slot->HasItem() || slot->GetItem()->Id() != id) continue;
        removed += slot->RemoveFromStack(amount - removed);
        if (removed == amount) break;
    }
    return removed;
}

bool ItemContainer::RemoveItem(const Item* item) {
    const int index = GetPositionOfItem(item);
    if (index < 0) return false;
    m_Slots[static_cast<size_t>(index)]->SetItem(nullptr);
    return true;
}

bool ItemContainer::ContainsItem(const Item* item) const { return GetPositionOfItem(item) >= 0; }

bool ItemContainer::ContainsItem1(const Item& item) const {
    const ItemInfo* info = detail::FindDefinition(item.Id());
    return info && info->StackSize() > 0 && GetSlotIndexForItem(item.Id()) >= 0;
}

int ItemContainer::GetItemCount(std::string_view name) const {
    int count = 0;
    for (const auto& slot : m_Slots) {
        if (slot->HasItem() && slot->GetItem()->Name() == name) count += slot->GetItem()->CurrentStackSize();
    }
    return count;
}

int ItemContainer::GetItemCount(int id) const {
    int count = 0;
    for (const auto& slot : m_Slots) {
        if (slot->HasItem() && slot->GetItem()->Id() == id) count += slot->GetItem()->CurrentStackSize();
    }
    return count;
}

int ItemContainer::NextOccupiedSlot(int from, int step) const {
    const int count = Count();
    int index = from;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count before the second remainder makes a negative step wrap, as % keeps the
        // sign: with 4 slots, from 0 and step -1, -1 % 4 is -1, and adding 4 gives 3. An empty row
        // never enters the loop, so there is no division by 0.
        index = ((index + step) % count + count) % count;
        if ((*this)[index].HasItem()) return index;
    }
    return -1;
}

int ItemContainer::GetPositionOfItem(const Item* item) const {
    // Without this test a null item would match the null pointer of an empty slot.
    if (!item) return -1;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (m_Slots[i]->GetItem().get() == item) return static_cast<int>(i);
    }
    return -1;
}

int ItemContainer::GetSlotIndexForItem(int id) const {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (m_Slots[i]->HasItem() && m_Slots[i]->GetItem()->Id() == id) return static_cast<int>(i);
    }
    return -1;
}

int ItemContainer::FirstEmptySlot() const {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i]->HasItem()) return static_cast<int>(i);
    }
    return -1;
}

int ItemContainer::AddItemToSlot(ItemSlot& slot, const ItemInfo& itemInfo, int amount, CustomProperties properties) {
    if (slot.HasItem()) return slot.GetItem()->Name() != itemInfo.Name() ? 0 : slot.AddToStack(amount);
    // A new stack starts with one unit and the rest goes through AddToStack, so the slot applies
    // its limit: 7 units against a limit of 5 give 1 + 4 = 5, leaving 2 for the caller to place.
    slot.SetItem(std::make_shared<Item>(itemInfo, 1, properties));
    return 1 + slot.AddToStack(amount - 1);
}

// With five slots, 9 becomes 4 and -2 becomes 0. The empty row is handled apart because std::clamp
// is undefined when its upper bound, here -1, lies below the lower.
int ItemContainer::FilterSelectedSlotIndex(const int& /*prevIndex*/, const int& newIndex) {
    return m_Slots.empty() ? 0 : std::clamp(newIndex, 0, Count() - 1);
}

// Passes the slot on but drops the kind of change, so container listeners must read the slot to
// learn its new state.
void ItemContainer::OnSlotChanged(const ItemSlot& slot, const SlotChangeType& /*changeType*/) { Changed.Send(slot); }

}  // namespace Varkon::Items
