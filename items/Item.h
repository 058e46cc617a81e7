#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/Message.h"
#include "items/ItemInfo.h"
#include "items/ItemProperty.h"

namespace Varkon::Items {

// One run-time stack of one kind of item. Items are shared (std::shared_ptr) by whoever holds
// them: a slot, the hands, a pickup. Id, name and the set of properties are fixed at creation;
// the stack size and property values change, and each change is announced.
class Item {
public:
    // With no custom properties (nullopt), the properties are made from the definition's list.
    // With custom properties, even an empty set, the item holds memberwise copies of them,
    // which share their Changed messages with the originals.
    Item(const ItemInfo& itemInfo, int count,
         std::optional<std::span<const ItemProperty>> customProperties = std::nullopt);
    ~Item();
    // An item's address is registered with its properties' messages.
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Sent with the property when any property of this item changes.
    Message<ItemProperty> PropertyChanged;
    Message<> StackChanged;

    // The named definition in the database as a new item; none when the database lacks the name,
    // and a warning when there is no database at all.
    static std::shared_ptr<Item> Create(std::string_view name, int count);

    // Looked up in the database on every read; none when the id is not there.
    const ItemInfo* Info() const;
    int Id() const { return m_Id; }
    const std::string& Name() const { return m_Name; }
    std::span<ItemProperty> Properties() { return m_Properties; }
    std::span<const ItemProperty> Properties() const { return m_Properties; }

    int CurrentStackSize() const { return m_CurrentStackSize; }
    // Unbounded here: the slot holding the item applies the bounds.
    void SetCurrentStackSize(int value);

    // Lookups match the name exactly and take the first match.
    bool HasProperty(std::string_view name) const { return IndexOfProperty(name) >= 0; }
    ItemProperty* GetProperty(std::string_view name);
    const ItemProperty* GetProperty(std::string_view name) const;
    bool TryGetProperty(std::string_view name, ItemProperty*& itemProperty);

    std::string ToString() const;

    static std::vector<ItemProperty> CloneProperties(std::span<const ItemProperty> properties);
    static std::vector<ItemProperty> InstantiateProperties(const ItemPropertyInfoList& propertyInfos);

private:
    void ListenToProperties();
    void OnPropertyChanged(const ItemProperty& itemProperty);
    int IndexOfProperty(std::string_view name) const;

    int m_Id;
    std::string m_Name;
    int m_CurrentStackSize = 0;
    std::vector<ItemProperty> m_Properties;
};

}  // namespace Varkon::Items
