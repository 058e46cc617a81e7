#pragma once

#include <cstdint>

#include "engine/core/EnumValues.h"

namespace Varkon {

// The kind of a health change; resistances are looked up by it.
enum class DamageType : int32_t {
    Generic = 0,
    Cut = 1,
    Hit = 2,
    Stab = 3,
    Bullet = 4,
    Explosion = 5,
    Fire = 6,
};

}  // namespace Varkon

template <>
struct engine::EnumValues<Varkon::DamageType>
    : engine::EnumRange<Varkon::DamageType::Generic, Varkon::DamageType::Fire> {};
