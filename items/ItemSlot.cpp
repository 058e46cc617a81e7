/*
 * Holds one shared item and passes its messages on through the slot's own Changed. SetItem moves
 * the listeners from the old item to the new one, and the stack methods change the held item
 * within its definition's limit.
 */
#include "items/ItemSlot.h"

#include <algorithm>
#include <utility>

#include "items/Item.h"
#include "items/ItemLookup.h"

namespace Varkon::Items {

// The held item may outlive the slot (the hands or a pickup share it): take the slot's listeners
// off it.
ItemSlot::~ItemSlot() { StopListening(); }

void ItemSlot::SetItem(std::shared_ptr<Item> item) {
    // Must come before m_Item is replaced, because it unregisters from whatever m_Item holds.
    // Setting the same item again therefore leaves one registration, not two.
    StopListening();
    const bool changed = item != m_Item;
    m_Item = std::move(item);
    Listen();
    if (changed) Changed.Send(*this, SlotChangeType::ItemChanged);
}

int ItemSlot::AddToStack(int amount) {
    if (!m_Item || amount < 1) return 0;
    const ItemInfo* info = detail::FindDefinition(m_Item->Id());
    if (!info || info->StackSize() < 2) return 0;
    const int oldSize = m_Item->CurrentStackSize();
    if (oldSize >= info->StackSize()) return 0;
    // With a stack size of 10, 7 held and 5 offered, min(5, 3) adds 3 and the caller keeps 2.
    const int newSize = oldSize + std::min(amount, info->StackSize() - oldSize);
    m_Item->SetCurrentStackSize(newSize);
    return newSize - oldSize;
}

int ItemSlot::RemoveFromStack(int amount) {
    if (!m_Item || amount < 1) return 0;
    const int oldSize = m_Item->CurrentStackSize();
    // Removing 8 from a stack of 5 returns 5 and sends ItemChanged.
    if (amount >= oldSize) {
        SetItem(nullptr);
        return oldSize;
    }
    m_Item->SetCurrentStackSize(oldSize - amount);
    Changed.Send(*this, SlotChangeType::StackChanged);
    return amount;
}

void ItemSlot::Listen() {
    if (!m_Item) return;
    m_Item->PropertyChanged.AddListener({this, &ItemSlot::OnItemPropertyChanged});
    m_Item->StackChanged.AddListener({this, &ItemSlot::OnItemStackChanged});
}

void ItemSlot::StopListening() {
    if (!m_Item) return;
    m_Item->PropertyChanged.RemoveListener({this, &ItemSlot::OnItemPropertyChanged});
    m_Item->StackChanged.RemoveListener({this, &ItemSlot::OnItemStackChanged});
}

void ItemSlot::OnItemStackChanged() { Changed.Send(*this, SlotChangeType::StackChanged); }

void ItemSlot::OnItemPropertyChanged(const ItemProperty& /*property*/) {
    Changed.Send(*this, SlotChangeType::PropertyChanged);
}

}  // namespace Varkon::Items
