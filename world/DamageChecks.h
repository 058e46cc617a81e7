#pragma once

#include <cmath>

#include "engine/core/Log.h"
#include "world/DamageInfo.h"

namespace Varkon {

// Whether a health change carries a usable amount. A NaN or infinite Delta is refused with one
// warning line naming `receiver`: once stored, a NaN health would never compare equal to 0 or 100
// again, so the actor could neither die nor heal.
inline bool IsFiniteDamage(const DamageInfo& damageData, const engine::Object* receiver) {
    if (std::isfinite(damageData.Delta)) return true;
    engine::Log::Warning(receiver, "A health change of {0} is not a finite number and was ignored.",
                         damageData.Delta);
    return false;
}

}  // namespace Varkon
