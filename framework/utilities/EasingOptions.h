#pragma once

#include "framework/utilities/Easings.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

// Which curve and how long: the designer's choice for an eased change (camera height states).
struct EasingOptions {
    static void Reflect(engine::Fields<EasingOptions>& f);

    Easings::Function Function = Easings::Function::Linear;
    float Duration = 0.0f;
};

}  // namespace Varkon
