#pragma once

#include <memory>

#include "framework/events/Message.h"
#include "items/SlotChangeType.h"

namespace Varkon::Items {

class Item;
class ItemProperty;

// One place for one item in a container. The slot re-announces whatever happens to the item it
// holds: a new item (ItemChanged), a stack change (StackChanged) or a property change
// (PropertyChanged). The slot's address is registered with the held item's messages, so slots
// are neither copied nor moved; containers hold them by std::shared_ptr.
class ItemSlot {
public:
    ItemSlot() = default;
    ~ItemSlot();
    ItemSlot(const ItemSlot&) = delete;
    ItemSlot& operator=(const ItemSlot&) = delete;

    Message<ItemSlot, SlotChangeType> Changed;

    bool HasItem() const { return m_Item != nullptr; }
    const std::shared_ptr<Item>& GetItem() const { return m_Item; }

    // Holds `item` (none empties the slot) and listens to it. Sends ItemChanged only when the
    // object differs from the one held before.
    void SetItem(std::shared_ptr<Item> item);

    // Units actually added: 0 when empty, when the item does not stack (stack size below 2), when
    // its definition is missing or for an amount below 1; otherwise up to the stack size.
    int AddToStack(int amount);
    // Units actually removed: 0 when empty or for an amount below 1. Taking the whole stack (or
    // more) empties the slot; taking part of it announces the stack change twice, once through
    // the item and once more from the slot.
    int RemoveFromStack(int amount);

private:
    void Listen();
    void StopListening();
    void OnItemStackChanged();
    void OnItemPropertyChanged(const ItemProperty& property);

    std::shared_ptr<Item> m_Item;
};

}  // namespace Varkon::Items
