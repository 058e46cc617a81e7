#pragma once

#include <string_view>

#include "items/ItemDatabase.h"

namespace Varkon::Items::detail {

// Definition lookups for the containers. Without a database they answer none without a log line:
// the inventory reports a missing database once, when it is created, and item operations then
// simply add nothing.
inline const ItemInfo* FindDefinition(int id) {
    return ItemDatabase::AssetExists() ? ItemDatabase::GetItemById(id) : nullptr;
}

inline const ItemInfo* FindDefinition(std::string_view name) {
    return ItemDatabase::AssetExists() ? ItemDatabase::GetItemByName(name) : nullptr;
}

}  // namespace Varkon::Items::detail
