#pragma once

#include <cstdint>

namespace Varkon::Items {

// What changed in a slot: the item it holds, that item's stack, or one of its properties.
enum class SlotChangeType : int32_t {
    ItemChanged = 0,
    StackChanged = 1,
    PropertyChanged = 2,
};

}  // namespace Varkon::Items
