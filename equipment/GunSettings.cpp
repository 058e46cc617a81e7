/*
 * Turns the distance of a hit into damage and push, and gives the falloff and spread curves their
 * starting shape.
 */
#include "equipment/GunSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"

namespace Varkon::Equipment {

GunSettings::HitscanImpact::HitscanImpact()
    : m_DistanceCurve({engine::Keyframe(0.0f, 1.0f), engine::Keyframe(0.8f, 0.5f), engine::Keyframe(1.0f, 0.0f)}) {}

void GunSettings::HitscanImpact::Reflect(engine::Fields<HitscanImpact>& f) {
    f.Field("m_MaxDamage", &HitscanImpact::m_MaxDamage)
        .Field("m_MaxImpulse", &HitscanImpact::m_MaxImpulse)
        .Field("m_DistanceCurve", &HitscanImpact::m_DistanceCurve)
        .Field("m_MaxDistance", &HitscanImpact::m_MaxDistance).Min(0);
}

// With the default settings a hit at 120 of 150 has the fraction 0.8, where the curve has a key of
// 0.5, so 15 damage becomes 7.5.
float GunSettings::HitscanImpact::ApplyCurveToValue(float value, float distance) const {
    const float range = std::fabs(m_MaxDistance);
    // Clamping before the division keeps the fraction within 0 to 1: a distance of 200 reads as
    // 150 and a negative one as 0.
    const float fraction = range > 0.0f ? std::clamp(distance, 0.0f, range) / range : 1.0f;
    return value * m_DistanceCurve.Evaluate(fraction);
}

GunSettings::Shooting::Shooting() : SpreadOverTime({engine::Keyframe(0.0f, 0.8f), engine::Keyframe(1.0f, 1.0f)}) {}

void GunSettings::Shooting::Reflect(engine::Fields<Shooting>& f) {
    f.Field("RayMask", &Shooting::RayMask)
        .Field("RayCount", &Shooting::RayCount).Min(0)
        .Field("RaySpread", &Shooting::RaySpread).Min(0)
        .Field("SpreadOverTime", &Shooting::SpreadOverTime)
        .Field("RayImpact", &Shooting::RayImpact);
}

}  // namespace Varkon::Equipment
