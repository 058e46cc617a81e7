#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumValues.h"

namespace Varkon::Surfaces {

// The kinds of contact a surface answers with an effect. The names are part of the pool ids.
enum class SurfaceEffects : int32_t {
    SoftFootstep = 0,
    HardFootstep = 1,
    FallImpact = 2,
    BulletHit = 3,
    Slash = 4,
    Stab = 5,
    Hit = 6,
};

// The kinds that have an effect pair (and a pool) on every surface, in pool-building order.
inline constexpr SurfaceEffects kPooledEffects[] = {
    SurfaceEffects::SoftFootstep, SurfaceEffects::HardFootstep, SurfaceEffects::FallImpact,
    SurfaceEffects::BulletHit,    SurfaceEffects::Slash,        SurfaceEffects::Stab,
};
inline constexpr int kPooledEffectCount = 6;

// The enumerator's name ("BulletHit"); "" for a value outside the enumeration.
constexpr std::string_view SurfaceEffectName(SurfaceEffects effect) {
    switch (effect) {
        case SurfaceEffects::SoftFootstep: return "SoftFootstep";
        case SurfaceEffects::HardFootstep: return "HardFootstep";
        case SurfaceEffects::FallImpact: return "FallImpact";
        case SurfaceEffects::BulletHit: return "BulletHit";
        case SurfaceEffects::Slash: return "Slash";
        case SurfaceEffects::Stab: return "Stab";
        case SurfaceEffects::Hit: return "Hit";
    }
    return "";
}

}  // namespace Varkon::Surfaces

template <>
struct engine::EnumValues<Varkon::Surfaces::SurfaceEffects>
    : engine::EnumRange<Varkon::Surfaces::SurfaceEffects::SoftFootstep, Varkon::Surfaces::SurfaceEffects::Hit> {};
