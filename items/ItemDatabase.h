#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/singletons/AssetSingleton.h"
#include "items/ItemCategory.h"
#include "items/ItemInfo.h"
#include "items/ItemPropertyDefinition.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::Items {

// The designer asset that defines every kind of item: categories of item definitions and the
// vocabulary of property names they may use. Read-only at run time; the queries are static and
// work on the one loaded instance.
//
// The content loader runs OnLoaded() once the file has set the fields (code that builds a
// database by hand calls it itself): it indexes the definitions by name and id and gives every
// definition a unique non-zero id. When two definitions share a name or an id, the first in
// category order wins the lookup. The indexes point into m_Categories, which nothing changes
// after the load.
class ItemDatabase : public AssetSingleton<ItemDatabase> {
public:
    // Where the game's database lives under the content root.
    static constexpr std::string_view AssetPath = "items/ItemDatabase.json";

    explicit ItemDatabase(std::string name = {});
    ItemDatabase(std::string name, std::vector<ItemCategory> categories, ItemPropertyDefinitionList itemProperties);

    // Builds the indexes, then repairs the ids, then indexes the ids again so that a repaired
    // definition is found under its new id.
    void OnLoaded();

    const std::vector<ItemCategory>& Categories() const { return m_Categories; }

    static void Reflect(engine::Fields<ItemDatabase>& f);

    static bool AssetExists() { return Instance() != nullptr; }

    // These two log an error when there is no database.
    static const ItemInfo* GetItemById(int id);
    static const ItemInfo* GetItemByName(std::string_view name);
    static bool TryGetItemById(int id, const ItemInfo*& itemInfo);
    static bool TryGetItemByName(std::string_view name, const ItemInfo*& itemInfo);

    // Without a database the queries below answer none, -1, 0 or an empty list.

    // `index` is clamped into the flattened list; none when it is empty.
    static const ItemInfo* GetItemAtIndex(int index);
    // Position of the first definition with this id in the flattened list, or -1.
    static int IndexOfItem(int itemId);
    static int GetItemCount();
    static std::vector<std::string> GetItemNames();
    // "Category/Item" for every definition.
    static std::vector<std::string> GetItemNamesFull();
    static std::vector<std::string> GetCategoryNames();
    static const ItemCategory* GetCategoryByName(std::string_view name);
    static const ItemCategory* GetRandomCategory();
    // None when the category is missing or empty.
    static const ItemInfo* GetRandomItemFromCategory(std::string_view categoryName);

    static std::vector<std::string> GetPropertyNames();
    static std::vector<ItemPropertyDefinition> GetProperties();
    static const ItemPropertyDefinition* GetPropertyByName(std::string_view name);
    static const ItemPropertyDefinition* GetPropertyAtIndex(int index);

private:

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    void GenerateDictionaries();
    void BuildIdIndex();
    void RefreshItemIDs();

    std::vector<ItemCategory> m_Categories;
    ItemPropertyDefinitionList m_ItemProperties;
    // Built at load: every definition in category order, then the first holder of each id and name.
    std::vector<ItemInfo*> m_Items;
    std::unordered_map<int, ItemInfo*> m_ItemsById;
    std::unordered_map<std::string, ItemInfo*, NameHash, std::equal_to<>> m_ItemsByName;
};

}  // namespace Varkon::Items
