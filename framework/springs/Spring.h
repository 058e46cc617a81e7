#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/springs/SpringForce.h"

namespace engine {
class Transform;
}

namespace Varkon {

// A damped three-axis spring: the source of all procedural view motion (bob, sway, landing,
// recoil, shakes). Its owner advances it once per fixed step (FixedUpdate), shows it once per
// rendered frame (Update) and kicks it with forces, optionally spread over several fixed steps so
// a kick reads as a short push instead of a single jolt.
//
// A non-finite force is ignored, and after every integration any non-finite velocity component
// becomes 0 along with the position's: one bad force must never leave the spring stuck.
class Spring {
public:
    // What Update writes the displayed offset to.
    enum class Type : int {
        DontUpdate = 0,
        OverrideLocalPosition = 1,
        AddToLocalPosition = 2,
        OverrideLocalRotation = 3,
        AddToLocalRotation = 4,
        OverrideLocalScale = 5,
        AddToLocalScale = 6,
    };

    // Per-axis tuning. Stiffness pulls towards the rest offset; damping is the share of velocity
    // lost per fixed step.
    struct Data {
        engine::Vec3 Stiffness;
        engine::Vec3 Damping;

        static const Data Default;

        // "Stiffness: (x, y, z) | Damping: (x, y, z)"
        std::string ToString() const;
        bool operator==(const Data&) const = default;
    };

    // Longest spread a force can have, in fixed steps.
    static constexpr int MaxDistribution = 100;

    explicit Spring(Type type = Type::DontUpdate, engine::Ref<engine::Transform> transform = {},
                    engine::Vec3 restVector = engine::Vec3::Zero(), float lerpSpeed = 0.0f);

    float Scale() const { return m_Scale; }
    void SetScale(float scale) { m_Scale = scale; }
    // Smoothing of the displayed offset; 0 or less shows the simulation as it is.
    float LerpSpeed() const { return m_LerpSpeed; }
    void SetLerpSpeed(float lerpSpeed) { m_LerpSpeed = lerpSpeed; }
    // The displayed offset (what Update last applied).
    engine::Vec3 Position() const { return m_LerpedPosition; }

    void Adjust(engine::Vec3 stiffness, engine::Vec3 damping);
    void Adjust(const Data& data) { Adjust(data.Stiffness, data.Damping); }

    // Immediate kick.
    void AddForce(engine::Vec3 forceVector);
    // Spread over `distribution` fixed steps when it is above 1, else immediate.
    void AddForce(engine::Vec3 forceVector, int distribution);
    void AddForce(const SpringForce& force) { AddForce(force.Force, force.Distribution); }
    // Always spread: the first portion at once, the rest over the following fixed steps.
    void AddDistributedForce(engine::Vec3 force, int distribution);
    void AddDistributedForce(const SpringForce& force) { AddDistributedForce(force.Force, force.Distribution); }

    // One fixed physics step; the owner calls it from its own fixed-step hook.
    void FixedUpdate();
    // Once per rendered frame: smooth the displayed offset and write it to the transform.
    void Update();
    // Drops the motion and every queued portion. The displayed offset eases back on its own.
    void Reset();

    // Simulation state, for owners that read the raw spring and for tests.
    engine::Vec3 SimulatedPosition() const { return m_Position; }
    engine::Vec3 Velocity() const { return m_Velocity; }
    engine::Vec3 RestPosition() const { return m_RestPosition; }
    engine::Vec3 Stiffness() const { return m_Stiffness; }
    engine::Vec3 Damping() const { return m_Damping; }
    // Portion queued for the fixed step `stepsAhead` from now (0 = the next one).
    engine::Vec3 QueuedForce(int stepsAhead) const;

private:
    void UpdatePosition();
    void UpdateSpring();
    void ShiftQueue();
    void ApplyToTransform(engine::Transform& transform) const;
    bool AcceptForce(engine::Vec3 force);

    float m_Scale = 1.0f;
    float m_LerpSpeed = 0.0f;
    engine::Vec3 m_Stiffness;
    engine::Vec3 m_Damping;
    Type m_Type = Type::DontUpdate;
    engine::Ref<engine::Transform> m_Transform;
    engine::Vec3 m_Position;
    engine::Vec3 m_LerpedPosition;
    engine::Vec3 m_RestPosition;
    engine::Vec3 m_Velocity;
    std::array<engine::Vec3, MaxDistribution> m_DistributedForce{};
    bool m_WarnedNonFiniteForce = false;
};

inline const Spring::Data Spring::Data::Default{{0.1f, 0.1f, 0.1f}, {0.25f, 0.25f, 0.25f}};

}  // namespace Varkon
