/*
 * Builds run-time stacks from item definitions and forwards changes in their properties. Create
 * looks a definition up by name and hands it to the constructor, which fills the property list,
 * bounds the count and then registers the item with each property's message. The destructor undoes
 * that registration, so the two must stay paired. Property lookups go through one linear search by
 * name.
 */
#include "items/Item.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "items/ItemDatabase.h"

namespace Varkon::Items {

// With a stack size of 10, a count of 25 becomes 10 and a count of -3 becomes 1.
Item::Item(const ItemInfo& itemInfo, int count, std::optional<std::span<const ItemProperty>> customProperties)
    : m_Id(itemInfo.Id()),
      m_Name(itemInfo.Name()),
      m_Properties(customProperties ? CloneProperties(*customProperties) : InstantiateProperties(itemInfo.Properties())) {
    // A definition that does not stack (size 1 or less) still makes one whole unit.
    SetCurrentStackSize(count < 1 ? 1 : std::clamp(count, 1, std::max(1, itemInfo.StackSize())));
    ListenToProperties();
}

Item::~Item() {
    // Copies of these properties may outlive the item and keep the shared messages alive.
    for (ItemProperty& property : m_Properties) property.Changed().RemoveListener({this, &Item::OnPropertyChanged});
}

std::shared_ptr<Item> Item::Create(std::string_view name, int count) {
    // Checked first so that a missing database gives this one warning instead of the error
    // GetItemByName would log.
    if (!ItemDatabase::AssetExists()) {
        engine::Log::Warning("Can't create item with name '{0}'. It doesn't exist in the database!", name);
        return nullptr;
    }
    const ItemInfo* info = ItemDatabase::GetItemByName(name);
    if (!info) return nullptr;
    return std::make_shared<Item>(*info, count);
}

const ItemInfo* Item::Info() const { return ItemDatabase::GetItemById(m_Id); }

void Item::SetCurrentStackSize(int value) {
    const int old = m_CurrentStackSize;
    // Stored before sending, so a listener that reads the size back sees the new value; setting
    // the same value sends nothing.
    m_CurrentStackSize = value;
    if (old != value) StackChanged.Send();
}

ItemProperty* Item::GetProperty(std::string_view name) {
    const int index = IndexOfProperty(name);
    // The pointer aims into m_Properties, which is not resized after construction, so it stays
    // valid as long as the item lives.
    return index < 0 ? nullptr : &m_Properties[static_cast<size_t>(index)];
}

const ItemProperty* Item::GetProperty(std::string_view name) const {
    const int index = IndexOfProperty(name);
    return index < 0 ? nullptr : &m_Properties[static_cast<size_t>(index)];
}

bool Item::TryGetProperty(std::string_view name, ItemProperty*& itemProperty) {
    itemProperty = GetProperty(name);
    return itemProperty != nullptr;
}

std::string Item::ToString() const {
    return "Item Name: " + m_Name + " | Stack Size: " + std::to_string(m_CurrentStackSize);
}

std::vector<ItemProperty> Item::CloneProperties(std::span<const ItemProperty> properties) {
    std::vector<ItemProperty> clones;
    clones.reserve(properties.size());
    for (const ItemProperty& property : properties) clones.push_back(property.GetMemberwiseClone());
    return clones;
}

std::vector<ItemProperty> Item::InstantiateProperties(const ItemPropertyInfoList& propertyInfos) {
    std::vector<ItemProperty> properties;
    properties.reserve(propertyInfos.Count());
    for (const ItemPropertyInfo& info : propertyInfos) properties.emplace_back(info);
    return properties;
}

void Item::ListenToProperties() {
    for (ItemProperty& property : m_Properties) property.Changed().AddListener({this, &Item::OnPropertyChanged});
}

void Item::OnPropertyChanged(const ItemProperty& itemProperty) { PropertyChanged.Send(itemProperty); }

int Item::IndexOfProperty(std::string_view name) const {
    for (size_t i = 0; i < m_Properties.size(); ++i) {
        if (m_Properties[i].Name() == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Varkon::Items
