#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/EnumValues.h"

namespace Varkon::Items {

// What an item property's number means. Every type is kept in one float.
enum class ItemPropertyType : int32_t {
    Boolean = 0,
    Integer = 1,
    Float = 2,
    ItemId = 3,
};

// Float to int toward zero, saturating at the int range (NaN gives 0), so designer values of
// any size read safely.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace Varkon::Items

template <>
struct engine::EnumValues<Varkon::Items::ItemPropertyType>
    : engine::EnumList<Varkon::Items::ItemPropertyType::Boolean, Varkon::Items::ItemPropertyType::Integer,
                       Varkon::Items::ItemPropertyType::Float, Varkon::Items::ItemPropertyType::ItemId> {};
