#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "world/DamageType.h"

namespace engine {
class Transform;
}

namespace Varkon {

class Entity;

// One change of health, damage (negative Delta) or healing (positive). A value record: it is
// copied on every pass, so a receiver that edits its copy never changes the sender's.
// Header-only, so the actor bus can carry it without linking the world library.
struct DamageInfo {
    float Delta = 0.0f;
    engine::Ref<Entity> Source;
    Varkon::DamageType DamageType = Varkon::DamageType::Generic;
    engine::Ref<engine::Transform> HitObject;
    engine::Vec3 HitPoint;
    engine::Vec3 HitDirection;  // unit vector by the callers' convention
    float HitImpulse = 0.0f;
    engine::Vec3 HitNormal;

    DamageInfo() = default;
    DamageInfo(float delta, engine::Ref<Entity> source, engine::Ref<engine::Transform> hitObject)
        : Delta(delta), Source(source), HitObject(hitObject) {}
    DamageInfo(float delta, Varkon::DamageType damageType, engine::Ref<Entity> source,
               engine::Ref<engine::Transform> hitObject)
        : Delta(delta), Source(source), DamageType(damageType), HitObject(hitObject) {}
    DamageInfo(float delta, engine::Vec3 hitPoint, engine::Vec3 hitDirection, float hitImpulse,
               engine::Ref<Entity> source, engine::Ref<engine::Transform> hitObject)
        : Delta(delta), Source(source), HitObject(hitObject), HitPoint(hitPoint), HitDirection(hitDirection),
          HitImpulse(hitImpulse) {}
    DamageInfo(float delta, Varkon::DamageType damageType, engine::Vec3 hitPoint, engine::Vec3 hitDirection,
               float hitImpulse, engine::Ref<Entity> source, engine::Ref<engine::Transform> hitObject)
        : Delta(delta), Source(source), DamageType(damageType), HitObject(hitObject), HitPoint(hitPoint),
          HitDirection(hitDirection), HitImpulse(hitImpulse) {}
    DamageInfo(float delta, engine::Vec3 hitPoint, engine::Vec3 hitDirection, float hitImpulse, engine::Vec3 hitNormal,
               engine::Ref<Entity> source, engine::Ref<engine::Transform> hitObject)
        : Delta(delta), Source(source), HitObject(hitObject), HitPoint(hitPoint), HitDirection(hitDirection),
          HitImpulse(hitImpulse), HitNormal(hitNormal) {}
    DamageInfo(float delta, Varkon::DamageType damageType, engine::Vec3 hitPoint, engine::Vec3 hitDirection,
               float hitImpulse, engine::Vec3 hitNormal, engine::Ref<Entity> source,
               engine::Ref<engine::Transform> hitObject)
        : Delta(delta), Source(source), DamageType(damageType), HitObject(hitObject), HitPoint(hitPoint),
          HitDirection(hitDirection), HitImpulse(hitImpulse), HitNormal(hitNormal) {}

    // Field-wise equality (references by identity).
    bool operator==(const DamageInfo& o) const {
        return Delta == o.Delta && Source == o.Source && DamageType == o.DamageType && HitObject == o.HitObject &&
               HitPoint == o.HitPoint && HitDirection == o.HitDirection && HitImpulse == o.HitImpulse &&
               HitNormal == o.HitNormal;
    }
};

}  // namespace Varkon
