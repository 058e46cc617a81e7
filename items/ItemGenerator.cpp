#include "items/ItemGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/content/Reflection.h"
#include "engine/core/Random.h"

namespace Varkon::Items {

void ItemGenerator::IntRange::Reflect(engine::Fields<IntRange>& f) {
    f.Field("x", &IntRange::x).Field("y", &IntRange::y);
}

void ItemGenerator::Reflect(engine::Fields<ItemGenerator>& f) {
    f.Field("GenerateMethod", &ItemGenerator::GenerateMethod)
        .Field("Category", &ItemGenerator::Category)
        .Field("Name", &ItemGenerator::Name)
        .Field("CountRange", &ItemGenerator::CountRange);
}

int ItemGenerator::GetRandomCount() const {
    const int least = std::min(CountRange.x, CountRange.y);
    const int most = std::max(CountRange.x, CountRange.y);
    // Integer draws exclude the maximum. One draw whatever the range, so a fixed count does not
    // shift later draws of the stream.
    const int count = most == std::numeric_limits<int>::max() ? engine::Random::Range(least, most)
                                                              : engine::Random::Range(least, most + 1);
    return std::clamp(count, 1, 100);
}

}  // namespace Varkon::Items
