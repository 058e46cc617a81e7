#include "framework/effects/ItemSelection.h"

#include "engine/core/Random.h"

namespace Varkon {

int ItemSelection::NextIndex(int count, int last, Method method) {
    switch (method) {
        case Method::Sequence: {
            // Wide enough that last + 1 cannot overflow; the remainder is kept non-negative.
            const int64_t next = (static_cast<int64_t>(last) + 1) % count;
            return static_cast<int>(next < 0 ? next + count : next);
        }
        case Method::RandomExcludeLast:
            // The previous pick now sits at index 0 and is never drawn.
            return count < 2 ? 0 : engine::Random::Range(1, count);
        case Method::Random:
            return engine::Random::Range(0, count);
    }
    return 0;
}

}  // namespace Varkon
