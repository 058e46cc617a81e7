#pragma once

#include <cstdint>

#include "engine/core/EnumValues.h"
#include "framework/utilities/EnumExtensions.h"

namespace Varkon::Items {

// The role of a container in an inventory. Operations across an inventory take a mask of these
// and use every container whose own flag lies inside the mask (see MatchesFlags).
enum class ItemContainerFlags : int32_t {
    Storage = 1,
    Holster = 2,
    External = 4,
    Everything = -1,
};

constexpr ItemContainerFlags operator|(ItemContainerFlags a, ItemContainerFlags b) {
    return static_cast<ItemContainerFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Whether a container flagged `flag` takes part in an operation on `mask`: every bit of the flag
// is set in the mask. So Everything matches every container, and a container with flag 0
// matches every mask.
constexpr bool MatchesFlags(ItemContainerFlags flag, ItemContainerFlags mask) {
    return (static_cast<int32_t>(flag) & ~static_cast<int32_t>(mask)) == 0;
}

}  // namespace Varkon::Items

template <>
struct engine::EnumValues<Varkon::Items::ItemContainerFlags>
    : engine::EnumFlags<Varkon::Items::ItemContainerFlags::Storage, Varkon::Items::ItemContainerFlags::Holster,
                        Varkon::Items::ItemContainerFlags::External> {};

template <>
struct EnableFlags<Varkon::Items::ItemContainerFlags>
    : FlagMembers<Varkon::Items::ItemContainerFlags::Storage, Varkon::Items::ItemContainerFlags::Holster,
                  Varkon::Items::ItemContainerFlags::External, Varkon::Items::ItemContainerFlags::Everything> {};
