#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class RectTransform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// A force for UI_Spring, spread over `Distribution` fixed steps (at most 100); 0 or 1 applies
// it at once.
struct UI_SpringForce {
    UI_SpringForce() = default;
    UI_SpringForce(engine::Vec2 force, int distribution) : Force(force), Distribution(distribution) {}
    static void Reflect(engine::Fields<UI_SpringForce>& f);

    engine::Vec2 Force;
    int Distribution = 0;
};

// A small two-dimensional spring that drives the size delta of an interface rectangle (the
// crosshair's spread, say). Plain object owned by a component, which calls FixedUpdate once per
// fixed step and Update once per rendered frame. Forces added between steps accumulate.
class UI_Spring {
public:
    struct Data {
        Data() = default;
        Data(engine::Vec2 stiffness, engine::Vec2 damping) : Stiffness(stiffness), Damping(damping) {}
        static void Reflect(engine::Fields<Data>& f);
        static const Data Default;

        engine::Vec2 Stiffness;
        engine::Vec2 Damping;
    };

    static constexpr int kQueueLength = 100;

    UI_Spring(engine::RectTransform* rectTransform, engine::Vec2 restVector, float lerpSpeed);

    // Multiplies the position at every position update; 1 after construction.
    float Scale = 1.0f;
    // Smoothing speed of the displayed size; 0 or less shows the simulated value as it is.
    float LerpSpeed = 0.0f;

    engine::Vec2 Position() const { return m_Position; }
    engine::Vec2 LerpedPosition() const { return m_LerpedPosition; }
    engine::Vec2 Velocity() const { return m_Velocity; }

    void Adjust(const Data& data);
    // Adds to the velocity at once. A force that is not finite is ignored.
    void AddForce(engine::Vec2 forceVector);
    // Distribution > 1: one portion now and one on each of the next Distribution - 1 fixed steps.
    void AddForce(const UI_SpringForce& force);
    void FixedUpdate();
    // One display step on the scaled frame time (or on `frameTime`); a frame time of 0 moves
    // nothing.
    void Update();
    void Update(float frameTime);
    void Reset();

private:
    void UpdatePosition();

    engine::Vec2 m_Stiffness;
    engine::Vec2 m_Damping;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Vec2 m_Position;
    engine::Vec2 m_LerpedPosition;
    engine::Vec2 m_RestPosition;
    engine::Vec2 m_Velocity;
    // Force portions still to come, slot 0 next; shifted in place, empty slots trail.
    std::array<engine::Vec2, kQueueLength> m_DistributedForce{};
};

}  // namespace Varkon::UserInterface
