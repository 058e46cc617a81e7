#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "items/ItemPropertyInfo.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {
class ItemPickup;
}

namespace Varkon::Items {

// The definition of one kind of item, owned by the item database. Read-only at run time,
// except for the id the database repairs and the category name.
class ItemInfo {
public:
    ItemInfo() = default;
    ItemInfo(std::string name, int id, std::string category, int stackSize = 1, ItemPropertyInfoList properties = {})
        : m_Name(std::move(name)),
          m_Id(id),
          m_Category(std::move(category)),
          m_StackSize(stackSize),
          m_Properties(std::move(properties)) {}

    int Id() const { return m_Id; }
    const std::string& Name() const { return m_Name; }
    const std::string& Category() const { return m_Category; }
    void SetCategory(std::string category) { m_Category = std::move(category); }
    // The picture the interface shows for the item (a PNG under content); "" for none.
    const std::string& Icon() const { return m_Icon; }
    void SetIcon(std::string icon) { m_Icon = std::move(icon); }
    const std::string& Description() const { return m_Description; }
    // The template spawned in the world when such an item is dropped.
    const engine::Ref<ItemPickup>& Pickup() const { return m_Pickup; }
    // The most units one stack holds; 1 or less means the item does not stack.
    int StackSize() const { return m_StackSize; }
    const ItemPropertyInfoList& Properties() const { return m_Properties; }

    static void Reflect(engine::Fields<ItemInfo>& f);

private:
    friend class ItemDatabase;

    std::string m_Name;
    int m_Id = 0;  // 0: no id yet; the database gives one at load
    std::string m_Category;
    std::string m_Icon;
    std::string m_Description;
    engine::Ref<ItemPickup> m_Pickup;
    int m_StackSize = 1;
    ItemPropertyInfoList m_Properties;
};

}  // namespace Varkon::Items
