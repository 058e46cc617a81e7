#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/content/ReorderableArray.h"
#include "engine/core/EnumValues.h"

namespace Varkon {

// Picks one element of a list: plainly at random, at random but never the previous pick again,
// or cyclically. `last` is the caller's memory of the previous index, read and updated. Draws
// come from the engine's random stream.
class ItemSelection {
public:
    enum class Method : int32_t { Random = 0, RandomExcludeLast = 1, Sequence = 2 };

    // The chosen element, or nullptr for an empty or missing list (then `last` is untouched).
    // RandomExcludeLast moves the previous pick to the front (the list stays reordered) and picks
    // from the rest; with fewer than two elements it gives the first. An unknown method gives the
    // first element.
    template <class T>
    static T* Select(std::span<T> items, int& last, Method method) {
        if (items.empty()) return nullptr;
        const int count = static_cast<int>(items.size());
        if (method == Method::RandomExcludeLast && count >= 2) {
            using std::swap;
            swap(items[static_cast<size_t>(ClampIndex(last, count))], items[0]);
        }
        last = NextIndex(count, last, method);
        return &items[static_cast<size_t>(last)];
    }

    template <class T>
    static T* Select(std::vector<T>* list, int& last, Method method) {
        return list ? Select(std::span<T>(*list), last, method) : nullptr;
    }
    template <class T>
    static T* Select(std::vector<T>& list, int& last, Method method) {
        return Select(std::span<T>(list), last, method);
    }
    template <class T>
    static T* Select(engine::ReorderableArray<T>* list, int& last, Method method) {
        return list ? Select(std::span<T>(list->List()), last, method) : nullptr;
    }
    template <class T>
    static T* Select(engine::ReorderableArray<T>& list, int& last, Method method) {
        return Select(std::span<T>(list.List()), last, method);
    }

    // The index a pick of `method` lands on among `count` (>= 1) elements, after the
    // RandomExcludeLast swap of the previous pick to index 0.
    static int NextIndex(int count, int last, Method method);
    static int ClampIndex(int index, int count) { return index < 0 ? 0 : (index >= count ? count - 1 : index); }
};

}  // namespace Varkon

template <>
struct engine::EnumValues<Varkon::ItemSelection::Method>
    : engine::EnumList<Varkon::ItemSelection::Method::Random, Varkon::ItemSelection::Method::RandomExcludeLast,
                       Varkon::ItemSelection::Method::Sequence> {};
