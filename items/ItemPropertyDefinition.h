#pragma once

#include <string>

#include "engine/content/ReorderableArray.h"
#include "items/ItemPropertyType.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::Items {

// One word of the database's property vocabulary: a name item definitions may use, with its type.
struct ItemPropertyDefinition {
    std::string Name;
    ItemPropertyType Type = ItemPropertyType::Boolean;

    static void Reflect(engine::Fields<ItemPropertyDefinition>& f);

    bool operator==(const ItemPropertyDefinition&) const = default;
};

// Designer-ordered list of property definitions.
using ItemPropertyDefinitionList = engine::ReorderableArray<ItemPropertyDefinition>;

}  // namespace Varkon::Items
