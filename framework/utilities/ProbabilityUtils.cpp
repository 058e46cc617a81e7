#include "framework/utilities/ProbabilityUtils.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"

namespace Varkon {

int ProbabilityUtils::RandomChoiceFollowingDistribution(std::span<const float> probabilities) {
    if (probabilities.empty()) return -1;
    // Thread-local scratch: no allocation once it has grown to the longest list seen.
    thread_local std::vector<float> sums;
    sums.resize(probabilities.size());
    float total = 0.0f;
    for (size_t i = 0; i < probabilities.size(); ++i) sums[i] = total += probabilities[i];

    const float r = engine::Random::Range(0.0f, total);
    // The first sum not below r: the exact hit when equal, the first greater sum otherwise.
    const auto it = std::lower_bound(sums.begin(), sums.end(), r);
    const size_t index = it == sums.end() ? sums.size() - 1 : static_cast<size_t>(it - sums.begin());
    return static_cast<int>(index);
}

}  // namespace Varkon
