#pragma once

#include <string>
#include <vector>

#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ItemSlot.h"
#include "tests/items/ItemTestSupport.h"

namespace items_test {

// Definitions shaped like the shipped ones ("Pistol" does not stack, "Pistol Ammo" stacks to
// 120, "Medkit" to 3), plus "Shells" stacking to 30 and an unlisted category.
inline std::vector<Varkon::Items::ItemCategory> InventoryCategories() {
    using Varkon::Items::ItemInfo;
    using Varkon::Items::ItemPropertyInfo;
    using Varkon::Items::ItemPropertyType;
    return {
        {"Guns", {ItemInfo("Pistol", 1001, "Guns", 1, {ItemPropertyInfo("Ammo", ItemPropertyType::Integer, 12.0f)}),
                  ItemInfo("Shotgun", 1003, "Guns", 1)}},
        {"Heals", {ItemInfo("Medkit", 5001, "Heals", 3)}},
        {"Ammo", {ItemInfo("Pistol Ammo", 6001, "Ammo", 120), ItemInfo("Shells", 6003, "Ammo", 30)}},
    };
}

inline constexpr int PistolId = 1001;
inline constexpr int MedkitId = 5001;
inline constexpr int PistolAmmoId = 6001;
inline constexpr int ShellsId = 6003;

// The stack size of each slot, 0 for an empty one.
inline std::vector<int> Stacks(const Varkon::Items::ItemContainer& container) {
    std::vector<int> stacks;
    for (const auto& slot : container) stacks.push_back(slot->HasItem() ? slot->GetItem()->CurrentStackSize() : 0);
    return stacks;
}

inline int IndexOf(const Varkon::Items::ItemContainer& container, const Varkon::Items::ItemSlot& slot) {
    for (int i = 0; i < container.Count(); ++i) {
        if (&container[i] == &slot) return i;
    }
    return -1;
}

// Records which slot each Changed of a container named, by index.
struct SlotJournal {
    explicit SlotJournal(const Varkon::Items::ItemContainer& observed) : container(&observed) {}
    const Varkon::Items::ItemContainer* container;
    std::vector<int> slots;
    void OnChanged(const Varkon::Items::ItemSlot& slot) { slots.push_back(IndexOf(*container, slot)); }
};

}  // namespace items_test
