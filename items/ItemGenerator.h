#pragma once

#include <cstdint>
#include <string>

#include "engine/content/ReorderableArray.h"
#include "engine/core/EnumValues.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Items {

// Designer data describing one item an actor starts with: a named item, a random item of a
// category, or a random item of a random category, with a random count.
class ItemGenerator {
public:
    enum class Method : int32_t {
        Specific = 0,
        RandomFromCategory = 1,
        Random = 2,
    };

    // A pair of whole numbers, least (x) to most (y).
    struct IntRange {
        static void Reflect(engine::Fields<IntRange>& f);
        int x = 1;
        int y = 100;
    };

    static void Reflect(engine::Fields<ItemGenerator>& f);

    // Uniform from CountRange.x to CountRange.y, both included, then clamped to 1 ... 100. A
    // range given the wrong way round draws between the two ends all the same.
    int GetRandomCount() const;

    Method GenerateMethod = Method::Specific;
    std::string Category;
    std::string Name;
    IntRange CountRange;
};

using ItemGeneratorList = engine::ReorderableArray<ItemGenerator>;

}  // namespace Varkon::Items

template <>
struct engine::EnumValues<Varkon::Items::ItemGenerator::Method>
    : engine::EnumList<Varkon::Items::ItemGenerator::Method::Specific,
                       Varkon::Items::ItemGenerator::Method::RandomFromCategory,
                       Varkon::Items::ItemGenerator::Method::Random> {};
