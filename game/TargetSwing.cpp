/*
 * Turns hits into rotation of a hinge through a damped spring. OnCreate builds the spring from the
 * stiffness, damping and lerp fields, so later changes to those do not reach it; Hit reads the
 * kick fields each time. OnFixedUpdate and OnUpdate drive the spring.
 */
#include "game/TargetSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"

void TargetSwing::Reflect(engine::Fields<TargetSwing>& f) {
    f.Field("m_DegreesPerImpulse", &TargetSwing::m_DegreesPerImpulse)
        .Field("m_MaxKick", &TargetSwing::m_MaxKick).Min(0)
        .Field("m_Stiffness", &TargetSwing::m_Stiffness)
        .Field("m_Damping", &TargetSwing::m_Damping)
        .Field("m_LerpSpeed", &TargetSwing::m_LerpSpeed)
        .Method("Hit", &TargetSwing::Hit);
}

void TargetSwing::OnCreate() {
    m_Spring = Varkon::Spring(Varkon::Spring::Type::OverrideLocalRotation, engine::Ref<engine::Transform>(GetTransform()),
                              engine::Vec3::Zero(), m_LerpSpeed);
    const float stiffness = std::clamp(m_Stiffness, 0.0f, 1.0f);
    const float damping = std::clamp(m_Damping, 0.0f, 1.0f);
    // Hit puts no force on y, and y gets zero stiffness and full damping.
    m_Spring.Adjust(engine::Vec3(stiffness, 0.0f, stiffness), engine::Vec3(damping, 1.0f, damping));
}

void TargetSwing::Hit(Varkon::DamageInfo damage) {
    // One NaN or infinite force would stay in the spring's state.
    if (!std::isfinite(damage.HitImpulse) || damage.HitImpulse <= 0.0f) return;
    // The parent's frame: the hinge's own rotation is the swing itself.
    const engine::Transform* transform = GetTransform();
    const engine::Transform* frame = transform->GetParent() ? transform->GetParent() : transform;
    const engine::Vec3 push = frame->InverseTransformDirection(damage.HitDirection);
    // With the defaults, an impulse of 10 kicks by 3 and one of 30 by 6, cut from 9. Negative
    // settings count as 0.
    const float kick = std::min(damage.HitImpulse * std::max(m_DegreesPerImpulse, 0.0f), std::max(m_MaxKick, 0.0f));
    // Turning about x tips the top towards +z; turning about z by a negative angle leans it to +x.
    m_Spring.AddForce(engine::Vec3(push.z * kick, 0.0f, -push.x * kick));
}

void TargetSwing::OnFixedUpdate() { m_Spring.FixedUpdate(); }

void TargetSwing::OnUpdate() { m_Spring.Update(); }
