/*
 * Answers item, category and property queries from the one database instance. After loading, the
 * categories are flattened into an item list with name and id indexes, ids that are zero or
 * repeated are replaced, and the id index is rebuilt. The static queries fetch the instance and
 * read either those indexes or the stored lists. The indexes and the returned pointers refer to
 * elements inside those lists, so they hold only while the lists are not resized or replaced.
 */
#include "items/ItemDatabase.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/utilities/IdGenerator.h"

namespace Varkon::Items {

void ItemDatabase::Reflect(engine::Fields<ItemDatabase>& f) {
    f.Field("m_Categories", &ItemDatabase::m_Categories)
        .Field("m_ItemProperties", &ItemDatabase::m_ItemProperties)
        .AfterLoad(&ItemDatabase::OnLoaded);
}

namespace {

constexpr int MaxIdDraws = 50;

const ItemDatabase* Database() { return ItemDatabase::Instance(); }

// Serves the id and name lookups of items, which log an error when there is no instance; the other
// queries quietly return null, -1, 0 or an empty list.
const ItemDatabase* DatabaseOrError() {
    const ItemDatabase* database = Database();
    if (!database) engine::Log::Error("No item database asset found in the Resources folder!");
    return database;
}

// -1 when `id` is not in `ids`.
int FirstIndexOf(const std::vector<int>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

}  // namespace

ItemDatabase::ItemDatabase(std::string name) : AssetSingleton(std::move(name)) {}

ItemDatabase::ItemDatabase(std::string name, std::vector<ItemCategory> categories,
                           ItemPropertyDefinitionList itemProperties)
    : AssetSingleton(std::move(name)), m_Categories(std::move(categories)), m_ItemProperties(std::move(itemProperties)) {}

// The order matters: the first step builds the item list and an id index from the stored ids, the
// second may change ids, and the last rebuilds the index so that new ids are found and replaced
// ones are not.
void ItemDatabase::OnLoaded() {
    GenerateDictionaries();
    RefreshItemIDs();
    BuildIdIndex();
}

void ItemDatabase::GenerateDictionaries() {
    m_Items.clear();
    m_ItemsByName.clear();
    for (ItemCategory& category : m_Categories) {
        for (ItemInfo& info : category.m_Items) {
            m_Items.push_back(&info);
            // The first entry of a name stays, so of two items with the same name the earlier in
            // category order is found by name, while both remain in m_Items.
            m_ItemsByName.try_emplace(info.m_Name, &info);
        }
    }
    BuildIdIndex();
}

void ItemDatabase::BuildIdIndex() {
    m_ItemsById.clear();
    for (ItemInfo* info : m_Items) m_ItemsById.try_emplace(info->m_Id, info);
}

void ItemDatabase::RefreshItemIDs() {
    // The ids are all collected before any is changed, so a drawn id is also tested against items
    // further on. For 7, 7, 0 the first keeps 7, the second draws until its id is not in the list,
    // and the third draws because 0 counts as having no id.
    std::vector<int> ids;
    for (const ItemCategory& category : m_Categories) {
        for (const ItemInfo& info : category.m_Items) ids.push_back(info.m_Id);
    }

    int position = 0;
    for (ItemCategory& category : m_Categories) {
        for (ItemInfo& info : category.m_Items) {
            const size_t i = static_cast<size_t>(position);
            int id = ids[i];
            int draws = 0;
            // An id is free for this position when its first holder is this position or nobody:
            // so the first of several holders keeps it, and a fresh id is held by nobody else.
            auto needsNewId = [&] {
                if (id == 0) return true;
                const int first = FirstIndexOf(ids, id);
                return first >= 0 && first != position;
            };
            while (draws < MaxIdDraws && needsNewId()) {
                id = IdGenerator::GenerateIntegerId();
                ++draws;
            }
            // Reaching the limit ends the whole pass: this item and those after it keep their
            // stored ids, while ids assigned before it stay.
            if (draws == MaxIdDraws) {
                engine::Log::Error("Couldn't generate an unique id for item: {0}", info.m_Name);
                return;
            }
            ids[i] = id;
            info.m_Id = id;
            ++position;
        }
    }
}

const ItemInfo* ItemDatabase::GetItemById(int id) {
    const ItemDatabase* database = DatabaseOrError();
    if (!database) return nullptr;
    auto it = database->m_ItemsById.find(id);
    return it == database->m_ItemsById.end() ? nullptr : it->second;
}

const ItemInfo* ItemDatabase::GetItemByName(std::string_view name) {
    const ItemDatabase* database = DatabaseOrError();
    if (!database) return nullptr;
    auto it = database->m_ItemsByName.find(name);
    return it == database->m_ItemsByName.end() ? nullptr : it->second;
}

bool ItemDatabase::TryGetItemById(int id, const ItemInfo*& itemInfo) {
    itemInfo = GetItemById(id);
    return itemInfo != nullptr;
}

bool ItemDatabase::TryGetItemByName(std::string_view name, const ItemInfo*& itemInfo) {
    itemInfo = GetItemByName(name);
    return itemInfo != nullptr;
}

const ItemInfo* ItemDatabase::GetItemAtIndex(int index) {
    const ItemDatabase* database = Database();
    if (!database || database->m_Items.empty()) return nullptr;
    const int last = static_cast<int>(database->m_Items.size()) - 1;
    // Indexes outside the list are pulled to its ends: with 10 items, -3 gives item 0 and 99 gives
    // item 9. The empty check above keeps the upper bound from being -1.
    return database->m_Items[static_cast<size_t>(std::clamp(index, 0, last))];
}

// The result is a position that GetItemAtIndex accepts, but test for -1 first, because that method
// would clamp it to item 0.
int ItemDatabase::IndexOfItem(int itemId) {
    const ItemDatabase* database = Database();
    if (!database) return -1;
    const auto& items = database->m_Items;
    auto it = std::find_if(items.begin(), items.end(), [itemId](const ItemInfo* info) { return info->m_Id == itemId; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

int ItemDatabase::GetItemCount() {
    const ItemDatabase* database = Database();
    if (!database) return 0;
    size_t count = 0;
    for (const ItemCategory& category : database->m_Categories) count += category.m_Items.size();
    return static_cast<int>(count);
}

// Names come in the order in which GenerateDictionaries fills m_Items, so a position here matches
// the same index in GetItemAtIndex.
std::vector<std::string> ItemDatabase::GetItemNames() {
    std::vector<std::string> names;
    const ItemDatabase* database = Database();
    if (!database) return names;
    for (const ItemCategory& category : database->m_Categories) {
        for (const ItemInfo& info : category.m_Items) names.push_back(info.m_Name);
    }
    return names;
}

std::vector<std::string> ItemDatabase::GetItemNamesFull() {
    std::vector<std::string> names;
    const ItemDatabase* database = Database();
    if (!database) return names;
    for (const ItemCategory& category : database->m_Categories) {
        // An item Apple in the category Food becomes Food/Apple.
        for (const ItemInfo& info : category.m_Items) names.push_back(category.m_Name + "/" + info.m_Name);
    }
    return names;
}

std::vector<std::string> ItemDatabase::GetCategoryNames() {
    std::vector<std::string> names;
    const ItemDatabase* database = Database();
    if (!database) return names;
    for (const ItemCategory& category : database->m_Categories) names.push_back(category.m_Name);
    return names;
}

const ItemCategory* ItemDatabase::GetCategoryByName(std::string_view name) {
    const ItemDatabase* database = Database();
    if (!database) return nullptr;
    for (const ItemCategory& category : database->m_Categories) {
        if (category.m_Name == name) return &category;
    }
    return nullptr;
}

const ItemCategory* ItemDatabase::GetRandomCategory() {
    const ItemDatabase* database = Database();
    if (!database || database->m_Categories.empty()) return nullptr;
    // The pick is used directly as an index, so this relies on Range leaving out its upper bound:
    // three categories must give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(database->m_Categories.size()));
    return &database->m_Categories[static_cast<size_t>(pick)];
}

const ItemInfo* ItemDatabase::GetRandomItemFromCategory(std::string_view categoryName) {
    const ItemCategory* category = GetCategoryByName(categoryName);
    // A missing database, an unknown category and an empty one all end here as null, before Range
    // could get an empty interval.
    if (!category || category->m_Items.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(category->m_Items.size()));
    return &category->m_Items[static_cast<size_t>(pick)];
}

std::vector<std::string> ItemDatabase::GetPropertyNames() {
    std::vector<std::string> names;
    const ItemDatabase* database = Database();
    if (!database) return names;
    for (const ItemPropertyDefinition& property : database->m_ItemProperties) names.push_back(property.Name);
    return names;
}

// Hands out a copy of the list, which the caller may change without touching the database.
std::vector<ItemPropertyDefinition> ItemDatabase::GetProperties() {
    const ItemDatabase* database = Database();
    return database ? database->m_ItemProperties.List() : std::vector<ItemPropertyDefinition>{};
}

const ItemPropertyDefinition* ItemDatabase::GetPropertyByName(std::string_view name) {
    const ItemDatabase* database = Database();
    if (!database) return nullptr;
    for (const ItemPropertyDefinition& property : database->m_ItemProperties) {
        if (property.Name == name) return &property;
    }
    return nullptr;
}

// Unlike GetItemAtIndex, an index outside the list gives null instead of the nearest entry.
const ItemPropertyDefinition* ItemDatabase::GetPropertyAtIndex(int index) {
    const ItemDatabase* database = Database();
    if (!database || index < 0 || index >= static_cast<int>(database->m_ItemProperties.Count())) return nullptr;
    return &database->m_ItemProperties[static_cast<size_t>(index)];
}

}  // namespace Varkon::Items
