#pragma once

#include <span>

namespace Varkon {

class ProbabilityUtils {
public:
    // An index drawn with the given weights (they need not sum to 1): r uniform in [0, total]
    // from the engine's stream, searched in the running sums; an exact hit on a sum gives that
    // index, otherwise the first sum above r. -1 for an empty list, which has no index to give.
    static int RandomChoiceFollowingDistribution(std::span<const float> probabilities);
};

}  // namespace Varkon
