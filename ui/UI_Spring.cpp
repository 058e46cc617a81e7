/*
 * Simulates a damped two-axis spring and writes its position out as a rectangle's size. Forces
 * change the velocity, FixedUpdate pulls the position back towards rest, and Update smooths the
 * result for display without feeding back into the simulation. Large kicks can be spread over
 * later fixed steps through a queue of portions.
 */
#include "ui/UI_Spring.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Time.h"

namespace Varkon::UserInterface {

void UI_SpringForce::Reflect(engine::Fields<UI_SpringForce>& f) {
    f.Field("Force", &UI_SpringForce::Force).Field("Distribution", &UI_SpringForce::Distribution);
}

void UI_Spring::Data::Reflect(engine::Fields<Data>& f) {
    f.Field("Stiffness", &Data::Stiffness).Field("Damping", &Data::Damping);
}

namespace {

bool IsFinite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

const UI_Spring::Data UI_Spring::Data::Default{{0.1f, 0.1f}, {0.25f, 0.25f}};

UI_Spring::UI_Spring(engine::RectTransform* rectTransform, engine::Vec2 restVector, float lerpSpeed)
    : LerpSpeed(lerpSpeed), m_RectTransform(rectTransform), m_RestPosition(restVector) {}

void UI_Spring::Adjust(const Data& data) {
    m_Stiffness = data.Stiffness;
    m_Damping = data.Damping;
}

// Acts at once: the position moves by the whole new velocity, without waiting for the next fixed
// step. A force that is not finite is dropped.
void UI_Spring::AddForce(engine::Vec2 forceVector) {
    if (!IsFinite(forceVector)) return;
    m_Velocity += forceVector;
    UpdatePosition();
}

// Force 10 with Distribution 5 applies 2 now and adds 2 to each of the first four slots. Portions
// add to those already queued, so overlapping kicks build up. A Distribution above the queue
// length is cut to it, which makes the portions larger but keeps the total.
void UI_Spring::AddForce(const UI_SpringForce& force) {
    if (force.Distribution <= 1) {
        AddForce(force.Force);
        return;
    }
    if (!IsFinite(force.Force)) return;
    const int steps = std::min(force.Distribution, kQueueLength);
    const engine::Vec2 portion = force.Force / static_cast<float>(steps);
    m_Velocity += portion;
    UpdatePosition();
    for (int i = 0; i < steps - 1; ++i) m_DistributedForce[static_cast<size_t>(i)] += portion;
}

void UI_Spring::FixedUpdate() {
    if (!m_DistributedForce[0].IsZero()) {
        m_Velocity += m_DistributedForce[0];
        UpdatePosition();
        // Slots fill from the front, so the shift can stop after the first empty one it moves.
        for (size_t k = 1; k <= m_DistributedForce.size(); ++k) {
            m_DistributedForce[k - 1] = k < m_DistributedForce.size() ? m_DistributedForce[k] : engine::Vec2();
            if (m_DistributedForce[k - 1].IsZero()) break;
        }
    }
    // From position 10 at rest, with rest 0, stiffness 0.1, damping 0.25 and Scale 1: the pull is
    // -1, the velocity becomes -0.75 and the position 9.25.
    const engine::Vec2 pull = engine::Vec2::Scale(m_RestPosition - m_Position, m_Stiffness);
    m_Velocity = engine::Vec2::Scale(m_Velocity + pull, engine::Vec2::One() - m_Damping);
    UpdatePosition();
}

void UI_Spring::Update() { Update(engine::Time::deltaTime()); }

void UI_Spring::Update(float frameTime) {
    if (LerpSpeed > 0.0f) {
        // Clamped so that a long frame reaches the target without passing it; a product that is
        // not finite gives 0 and leaves the shown size unchanged.
        const float t = std::clamp(FiniteOrZero(frameTime * LerpSpeed), 0.0f, 1.0f);
        m_LerpedPosition = engine::Vec2::LerpUnclamped(m_LerpedPosition, m_Position, t);
    } else {
        m_LerpedPosition = m_Position;
    }
    if (engine::RectTransform* rect = m_RectTransform.Get()) rect->SetSizeDelta(m_LerpedPosition);
}

// Position goes to zero, not to the rest position, and queued portions are dropped. The smoothed
// position is left for the next Update to move.
void UI_Spring::Reset() {
    m_Position = engine::Vec2();
    m_Velocity = engine::Vec2();
    m_DistributedForce.fill(engine::Vec2());
}

void UI_Spring::UpdatePosition() {
    m_Position = (m_Position + m_Velocity) * Scale;
    m_Position = {FiniteOrZero(m_Position.x), FiniteOrZero(m_Position.y)};
    // A runaway tuning (stiffness or damping far out) must not leave the spring stuck on NaN.
    m_Velocity = {FiniteOrZero(m_Velocity.x), FiniteOrZero(m_Velocity.y)};
}

}  // namespace Varkon::UserInterface
