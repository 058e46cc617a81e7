/*
 * Exposes the curve and its length to designer data, with 0 seconds as the minimum duration.
 */
#include "framework/utilities/EasingOptions.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void EasingOptions::Reflect(engine::Fields<EasingOptions>& f) {
    f.Field("Function", &EasingOptions::Function).Field("Duration", &EasingOptions::Duration).Min(0, "seconds");
}

}  // namespace Varkon
