#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "framework/springs/Spring.h"
#include "world/DamageInfo.h"

// A target board that rocks back where a shot pushes it and swings back upright. It sits on the
// board's hinge (the object it turns, pivot at the board's foot); the board's TriggerHitbox
// calls Hit with each damage record, so the kick follows the hit's direction and impulse.
class TargetSwing final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<TargetSwing>& f);

    // Kicks the hinge by the hit's impulse along its direction, in the hinge's own frame: a push
    // along the board's forward tips its top back, one across it leans it sideways.
    void Hit(Varkon::DamageInfo damage);

    // Swing speed given per unit of impulse, in degrees per fixed step; 0 keeps the board still.
    float m_DegreesPerImpulse = 0.3f;
    // Largest swing speed one hit gives, in degrees per fixed step; stronger hits are cut to it.
    float m_MaxKick = 6.0f;
    // The pull back upright (share of the offset per fixed step) and the share of the swing's
    // speed each fixed step loses; both 0..1.
    float m_Stiffness = 0.06f;
    float m_Damping = 0.12f;
    // How fast the shown angle follows the simulated one (per second); 0 shows it as simulated.
    float m_LerpSpeed = 20.0f;

    // The swing's current offset from upright, in degrees (x: back and forth, z: sideways).
    engine::Vec3 Offset() const { return m_Spring.Position(); }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    Varkon::Spring m_Spring;
};
