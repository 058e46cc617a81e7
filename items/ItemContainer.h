#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/events/Message.h"
#include "framework/events/Value.h"
#include "items/ItemContainerFlags.h"
#include "items/ItemSlot.h"

namespace engine {
class Transform;
}

namespace Varkon::Items {

class Item;
class ItemInfo;
class ItemProperty;

// What a container is: its name and role, its row of slots and what it admits.
//
//     ItemContainerSettings crate;
//     crate.name = "Crate";
//     crate.size = 2;
//     crate.flag = ItemContainerFlags::External;
//     auto container = std::make_shared<ItemContainer>(crate);
struct ItemContainerSettings {
    // What inventories find it by (the first container of a name wins); empty or repeated names
    // are allowed.
    std::string name;
    // Slots in the row, made at once. 0 or negative: no slots, so nothing is ever added; a huge
    // count makes that many slots up front.
    int size = 0;
    // The role inventory operations pick containers by (see MatchesFlags). 0 (the default) takes
    // part in operations on any mask; Everything (-1) only in operations on Everything.
    ItemContainerFlags flag = static_cast<ItemContainerFlags>(0);
    // Each kind of item keeps to one slot: the first slot holding it, else the first empty one;
    // units that do not fit there are refused rather than opening a second stack.
    bool oneStackPerItem = false;
    // Category names admitted, matched exactly; empty admits every category.
    std::vector<std::string> validCategories;
    // Property names an item's definition must all have; empty admits every item.
    std::vector<std::string> requiredProperties;
};

// A fixed row of slots with a name, a role flag and admission rules (categories, required
// properties). Any change in any slot is re-announced as Changed(slot). Iterating a container
// yields its slots in order.
//
// The container's address is registered with its slots' messages, so containers are neither
// copied nor moved; inventories hold them by std::shared_ptr.
class ItemContainer {
public:
    using SlotList = std::vector<std::shared_ptr<ItemSlot>>;
    // Custom properties for new stacks; nullopt draws them from the definition.
    using CustomProperties = std::optional<std::span<const ItemProperty>>;

    // `transform` is the owning object's (the inventory's), or none.
    explicit ItemContainer(ItemContainerSettings settings, engine::Transform* transform = nullptr);
    ~ItemContainer();
    ItemContainer(const ItemContainer&) = delete;
    ItemContainer& operator=(const ItemContainer&) = delete;

    // The selected position of the row, always within 0 ... Count() - 1 (0 for an empty row).
    Value<int> SelectedSlot{0};
    Message<ItemSlot> Changed;

    int Count() const { return static_cast<int>(m_Slots.size()); }
    // The slot at `index`, which must be within 0 ... Count() - 1.
    ItemSlot& operator[](int index) const { return *m_Slots[static_cast<size_t>(index)]; }
    // The slot at `index`; none outside the row.
    ItemSlot* SlotAt(int index) const;
    // Puts another slot object at `index`. The container does not listen to the new slot (and
    // stops listening to the one it replaces). An index outside the row or a null slot is ignored.
    void SetSlot(int index, std::shared_ptr<ItemSlot> slot);
    const SlotList& Slots() const { return m_Slots; }
    SlotList::const_iterator begin() const { return m_Slots.begin(); }
    SlotList::const_iterator end() const { return m_Slots.end(); }

    const std::string& Name() const { return m_Name; }
    ItemContainerFlags Flag() const { return m_Flag; }
    bool OneStackPerItem() const { return m_OneStackPerItem; }
    const std::vector<std::string>& ValidCategories() const { return m_ValidCategories; }
    const std::vector<std::string>& RequiredProperties() const { return m_RequiredProperties; }
    // The transform of the object that owns the container (the inventory's object).
    engine::Transform* GetTransform() const;

    // Admission: the item's definition (looked up by id; none is refused), or a definition.
    bool AllowsItem(const Item& item) const;
    bool AllowsItem(const ItemInfo& itemInfo) const;

    // Units added, 0 for an amount below 1, a definition that is missing or not allowed, or no
    // room. Stackable items top up earlier stacks of the same name first, then open new stacks
    // in empty slots, in slot order; with OneStackPerItem only the first slot holding the kind
    // (or else the first empty slot) is used.
    int AddItem(const ItemInfo& itemInfo, int amount, CustomProperties customProperties = std::nullopt);
    int AddItem(std::string_view name, int amount, CustomProperties customProperties = std::nullopt);
    int AddItem(int id, int amount, CustomProperties customProperties = std::nullopt);
    // Places an existing item. A stackable item's units are merged into this container (new
    // stacks copy its properties) and the object itself is not stored; a partial add counts as
    // success. A non-stackable item is stored as the very object in the first empty slot.
    bool AddItem(const std::shared_ptr<Item>& item);

    // Moves the item of `slot` (a slot of `slotParent`) into this container: into the first
    // empty slot, or, when full, by swapping with this container's first slot if `slotParent`
    // admits that slot's item.
    bool AddOrSwap(ItemContainer& slotParent, ItemSlot& slot);

    // Units removed, walking the slots in order (less than asked when fewer are held).
    int RemoveItem(std::string_view name, int amount);
    int RemoveItem(int id, int amount);
    // Empties the first slot holding this very object.
    bool RemoveItem(const Item* item);

    // Whether a slot holds this very object.
    bool ContainsItem(const Item* item) const;
    // Whether a slot holds an item of the same kind (same id) whose definition exists and has a
    // stack size above 0.
    bool ContainsItem1(const Item& item) const;

    int GetItemCount(std::string_view name) const;
    int GetItemCount(int id) const;
    // Index of the slot holding this very object; -1 when none holds it (or `item` is none).
    int GetPositionOfItem(const Item* item) const;
    // The first slot holding an item, going `step` slots at a time from `from` with wrap-around;
    // `from` itself is tested last. -1 when no slot holds an item.
    int NextOccupiedSlot(int from, int step) const;

private:
    int GetSlotIndexForItem(int id) const;
    int FirstEmptySlot() const;
    int AddItemToSlot(ItemSlot& slot, const ItemInfo& itemInfo, int amount, CustomProperties properties);
    int FilterSelectedSlotIndex(const int& prevIndex, const int& newIndex);
    void OnSlotChanged(const ItemSlot& slot, const SlotChangeType& changeType);

    engine::Ref<engine::Transform> m_Transform;
    std::string m_Name;
    ItemContainerFlags m_Flag;
    SlotList m_Slots;
    bool m_OneStackPerItem;
    std::vector<std::string> m_ValidCategories;
    std::vector<std::string> m_RequiredProperties;
};

}  // namespace Varkon::Items
