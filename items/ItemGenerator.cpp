#include "items/ItemGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"

namespace Varkon::Items {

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
