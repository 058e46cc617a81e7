#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Curve.h"
#include "engine/core/LayerMask.h"

namespace Varkon::Equipment {

// The hitscan part of a gun's data: how its rays are cast and what a hit does.
class GunSettings {
public:
    // Damage and push of one ray hit, both falling off with distance along m_DistanceCurve,
    // which is read over the fraction of m_MaxDistance travelled (0 at the muzzle, 1 at the end
    // of the range).
    class HitscanImpact {
    public:
        static void Reflect(engine::Fields<HitscanImpact>& f);

        HitscanImpact();

        float MaxDistance() const { return m_MaxDistance; }
        // `value` scaled by the curve at the fraction of the range `distance` covers. A range of
        // 0 reads the curve's end: such a ray cannot reach anything nearer.
        float ApplyCurveToValue(float value, float distance) const;
        float GetDamageAtDistance(float distance) const { return ApplyCurveToValue(m_MaxDamage, distance); }
        float GetImpulseAtDistance(float distance) const { return ApplyCurveToValue(m_MaxImpulse, distance); }

        float m_MaxDamage = 15.0f;
        float m_MaxImpulse = 15.0f;
        engine::Curve m_DistanceCurve;
        float m_MaxDistance = 150.0f;
    };

    class Shooting {
    public:
        static void Reflect(engine::Fields<Shooting>& f);

        Shooting();

        // Rays per shot, never fewer than 1 (more make a shotgun).
        int EffectiveRayCount() const { return RayCount < 1 ? 1 : RayCount; }

        engine::LayerMask RayMask = engine::LayerMask::DefaultQueries();
        int RayCount = 1;
        // Multiplies the spread of the host's use rays.
        float RaySpread = 1.0f;
        // Spread multiplier over the fraction of a magazine fired in the current use streak.
        engine::Curve SpreadOverTime;
        HitscanImpact RayImpact;
    };
};

}  // namespace Varkon::Equipment
