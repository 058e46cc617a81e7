#pragma once

#include <cmath>
#include <cstdint>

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
