#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The values a file may give an enum field, declared once next to the enum. Every enum that is a
// reflected field needs one (the field's type does not compile without it):
//
//   enum class LightType { Spot = 0, Directional = 1, Point = 2 };
//   template <> struct engine::EnumValues<LightType>
//       : engine::EnumList<LightType::Spot, LightType::Directional, LightType::Point> {};
//
// Values without gaps may be given by the first and the last:
//
//   template <> struct engine::EnumValues<TextAnchor>
//       : engine::EnumRange<TextAnchor::UpperLeft, TextAnchor::LowerRight> {};
//
// A set of flags takes any combination of its bits, and -1 for every flag:
//
//   template <> struct engine::EnumValues<ItemContainerFlags>
//       : engine::EnumFlags<ItemContainerFlags::Storage, ItemContainerFlags::Holster> {};
template <class E>
struct EnumValues;

// Exactly one of the listed values.
template <auto First, auto... Rest>
struct EnumList {
    static constexpr bool flags = false;
    static constexpr std::array<int64_t, 1 + sizeof...(Rest)> values{static_cast<int64_t>(First),
                                                                     static_cast<int64_t>(Rest)...};
};

// Every value from First to Last.
template <auto First, auto Last>
struct EnumRange {
    static constexpr int64_t first = static_cast<int64_t>(First);
    static constexpr int64_t last = static_cast<int64_t>(Last);
    static_assert(first <= last, "First comes before Last");
    static constexpr bool flags = false;
    static constexpr std::array<int64_t, static_cast<size_t>(last - first + 1)> values = [] {
        std::array<int64_t, static_cast<size_t>(last - first + 1)> all{};
        for (size_t i = 0; i < all.size(); ++i) all[i] = first + static_cast<int64_t>(i);
        return all;
    }();
};

// Any combination of the listed bits (0 included), or -1 for all of them.
template <auto First, auto... Rest>
struct EnumFlags {
    static constexpr bool flags = true;
    static constexpr std::array<int64_t, 1 + sizeof...(Rest)> values{static_cast<int64_t>(First),
                                                                     static_cast<int64_t>(Rest)...};
};

}  // namespace engine
