/*
 * Holds item definitions by value under a group name and offers read-only accessors, while
 * ItemDatabase reaches the members directly.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "items/ItemInfo.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::Items {

// A named group of item definitions, in designer order.
class ItemCategory {
public:
    ItemCategory() = default;
    ItemCategory(std::string name, std::vector<ItemInfo> items) : m_Name(std::move(name)), m_Items(std::move(items)) {}

    const std::string& Name() const { return m_Name; }
    const std::vector<ItemInfo>& Items() const { return m_Items; }

    static void Reflect(engine::Fields<ItemCategory>& f);

private:
    friend class ItemDatabase;

    std::string m_Name;
    // ItemDatabase keeps pointers to these elements, so resizing the vector leaves its lookups
    // dangling until they are rebuilt.
    std::vector<ItemInfo> m_Items;
};

}  // namespace Varkon::Items
