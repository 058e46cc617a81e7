#pragma once

namespace Varkon {

// Designer tuning shared by the camera and equipment motion handlers: how fast their springs'
// displayed offsets follow the simulation, the bob phase offsets, and a global force scale.
class SpringControlInfo {
public:
    float SpringLerpSpeed = 25.0f;
    float PositionBobOffset = 0.0f;
    float RotationBobOffset = 0.5f;
    float SpringForceMultiplier = 1.0f;
};

}  // namespace Varkon
