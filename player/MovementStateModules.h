#pragma once

#include "engine/core/Curve.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Tuning of one movement mode (run, crouch, prone). For running, SpeedMultiplier is the running
// speed itself; for crouching and lying prone it scales the walking speed.
class MovementStateModule {
public:
    static void Reflect(engine::Fields<MovementStateModule>& f);

    virtual ~MovementStateModule() = default;

    bool Enabled = true;
    float SpeedMultiplier = 4.5f;
    float StepLength = 1.9f;
};

// A movement mode that also lowers the capsule.
class LowerHeightStateModule : public MovementStateModule {
public:
    static void Reflect(engine::Fields<LowerHeightStateModule>& f);

    float ControllerHeight = 1.0f;
    float TransitionDuration = 0.3f;
};

// Walking on foot: speeds, ground response and what happens on slopes and ceilings.
class CoreMovementModule {
public:
    static void Reflect(engine::Fields<CoreMovementModule>& f);

    float Acceleration = 5.0f;
    float Damping = 8.0f;
    float AirborneControl = 0.15f;
    float StepLength = 1.2f;
    float ForwardSpeed = 2.5f;
    float BackSpeed = 2.5f;
    float SideSpeed = 2.5f;
    // Speed multiplier over the slope steepness, 0 (flat) to 1 (at the mover's slope limit).
    engine::Curve SlopeSpeedMult{{engine::Keyframe(0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f)}};
    // Downward push per grounded frame (units, not per second) that keeps the mover on slopes.
    float AntiBumpFactor = 1.0f;
    float HeadBounceFactor = 0.65f;
};

class JumpStateModule {
public:
    static void Reflect(engine::Fields<JumpStateModule>& f);

    bool Enabled = true;
    float JumpHeight = 1.0f;
    // Seconds after a landing before the next jump.
    float JumpTimer = 0.3f;
};

class SlidingStateModule {
public:
    static void Reflect(engine::Fields<SlidingStateModule>& f);

    bool Enabled = false;
    // Slope angle in degrees beyond which a player standing still starts to slide.
    float SlideTreeshold = 32.0f;
    float SlideSpeed = 15.0f;
};

}  // namespace Varkon
