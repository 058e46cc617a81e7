/*
 * Simulates a damped spring in fixed steps and displays it per rendered frame. A force adds to the
 * velocity and moves the position at once; a spread force also leaves portions in a queue, whose
 * front entry FixedUpdate consumes before applying the spring's pull. Update eases the displayed
 * offset towards the simulated position and writes it out, without feeding anything back into the
 * simulation.
 */
#include "framework/springs/Spring.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon {

void Reflect(engine::Fields<Spring::Data>& f) {
    f.Field("Stiffness", &Spring::Data::Stiffness).Field("Damping", &Spring::Data::Damping);
}

using engine::Vec3;

std::string Spring::Data::ToString() const {
    return engine::Format("Stiffness: {0} | Damping: {1}", Stiffness, Damping);
}

Spring::Spring(Type type, engine::Ref<engine::Transform> transform, Vec3 restVector, float lerpSpeed)
    : m_LerpSpeed(lerpSpeed), m_Type(type), m_Transform(transform), m_RestPosition(restVector) {}

void Spring::Adjust(Vec3 stiffness, Vec3 damping) {
    m_Stiffness = stiffness;
    m_Damping = damping;
}

bool Spring::AcceptForce(Vec3 force) {
    if (force.IsFinite()) return true;
    // Once per spring: a caller feeding NaN usually does so every frame.
    if (!m_WarnedNonFiniteForce) {
        m_WarnedNonFiniteForce = true;
        engine::Log::Warning("Spring: ignored a non-finite force {0}", force);
    }
    return false;
}

void Spring::AddForce(Vec3 forceVector) {
    if (!AcceptForce(forceVector)) return;
    m_Velocity += forceVector;
    UpdatePosition();
}

void Spring::AddForce(Vec3 forceVector, int distribution) {
    if (distribution > 1) AddDistributedForce(forceVector, distribution);
    else AddForce(forceVector);
}

void Spring::AddDistributedForce(Vec3 force, int distribution) {
    if (!AcceptForce(force)) return;
    const int steps = std::clamp(distribution, 1, MaxDistribution);
    // A force of 10 over 5 steps gives portions of 2: one now and four queued. Beyond
    // MaxDistribution the total is kept but squeezed into 100 steps.
    const Vec3 portion = force / static_cast<float>(steps);

    m_Velocity += portion;
    UpdatePosition();
    // Added rather than assigned, so overlapping kicks sum.
    for (int i = 0; i < steps - 1; ++i) m_DistributedForce[i] += portion;
}

void Spring::FixedUpdate() {
    // An empty front entry means an empty queue. A step with a portion moves the position twice,
    // once for the kick and once after the pull.
    if (!m_DistributedForce[0].IsZero()) {
        m_Velocity += m_DistributedForce[0];
        UpdatePosition();
        ShiftQueue();
    }
    UpdateSpring();
    UpdatePosition();
}

void Spring::Update() {
    if (m_LerpSpeed > 0.0f) {
        // At speed 10, a 0.02 s frame covers 0.2 of the gap. Clamping makes a long frame land on
        // the target instead of overshooting.
        const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * m_LerpSpeed);
        m_LerpedPosition = m_LerpedPosition + (m_Position - m_LerpedPosition) * t;
    } else {
        m_LerpedPosition = m_Position;
    }
    // Checked after the smoothing, so Position() stays current for springs that drive no
    // transform.
    if (m_Type == Type::DontUpdate) return;
    if (engine::Transform* transform = m_Transform.Get()) ApplyToTransform(*transform);
}

void Spring::Reset() {
    // Restarts from zero, not from the rest offset, so a spring with a non-zero rest moves out to
    // it again.
    m_Position = Vec3::Zero();
    m_Velocity = Vec3::Zero();
    m_DistributedForce.fill(Vec3::Zero());
}

Vec3 Spring::QueuedForce(int stepsAhead) const {
    if (stepsAhead < 0 || stepsAhead >= MaxDistribution) return Vec3::Zero();
    return m_DistributedForce[stepsAhead];
}

void Spring::UpdatePosition() {
    // Scale multiplies the whole accumulated position, so it acts again on every call.
    m_Position = ((m_Position + m_Velocity) * m_Scale).FiniteOrZero();
    m_Velocity = m_Velocity.FiniteOrZero();
}

void Spring::UpdateSpring() {
    m_Velocity += Vec3::Scale(m_RestPosition - m_Position, m_Stiffness);
    // Damping also weakens the pull just added. With the default tuning, rest 0, position 1 and no
    // velocity, the pull of -0.1 becomes -0.075.
    m_Velocity = Vec3::Scale(m_Velocity, Vec3::One() - m_Damping);
}

// Queued portions always form a run from the front, so the shift can stop at the first entry
// that becomes empty.
void Spring::ShiftQueue() {
    for (int i = 0; i < MaxDistribution; ++i) {
        m_DistributedForce[i] = i + 1 < MaxDistribution ? m_DistributedForce[i + 1] : Vec3::Zero();
        if (m_DistributedForce[i].IsZero()) break;
    }
}

void Spring::ApplyToTransform(engine::Transform& transform) const {
    const Vec3 offset = m_LerpedPosition;
    // The Add cases start from the transform's current value, so offsets accumulate over frames
    // unless the base value is rewritten in between.
    switch (m_Type) {
        case Type::OverrideLocalPosition: transform.SetLocalPosition(offset); break;
        case Type::AddToLocalPosition: transform.SetLocalPosition(transform.GetLocalPosition() + offset); break;
        case Type::OverrideLocalRotation: transform.SetLocalEulerAngles(offset); break;
        case Type::AddToLocalRotation: transform.SetLocalEulerAngles(transform.GetLocalEulerAngles() + offset); break;
        case Type::OverrideLocalScale: transform.SetLocalScale(offset); break;
        case Type::AddToLocalScale: transform.SetLocalScale(transform.GetLocalScale() + offset); break;
        case Type::DontUpdate: break;
    }
}

}  // namespace Varkon
