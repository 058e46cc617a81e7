#pragma once

#include "engine/core/Vec3.h"
#include "framework/events/Message.h"

namespace Varkon {

enum class ShakeType : int { Explosion = 0 };

// Where and how hard something shook the world; listeners scale it by their distance.
struct ShakeEventData {
    engine::Vec3 Position;
    float Radius = 0.0f;
    float Scale = 1.0f;
    Varkon::ShakeType ShakeType = Varkon::ShakeType::Explosion;
};

// The program-wide channel for world shakes (explosions); the camera forces and the player's
// sounds listen to it.
class ShakeManager {
public:
    static inline Message<ShakeEventData> ShakeEvent;
};

}  // namespace Varkon
