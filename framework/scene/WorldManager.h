#pragma once

#include "engine/core/Vec3.h"
#include "framework/singletons/Singleton.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Where north lies in this map, for the compass.
class WorldManager : public Singleton<WorldManager> {
public:
    static void Reflect(engine::Fields<WorldManager>& f);

    // Degrees of yaw from the world's forward axis to north.
    float m_NorthAngleDirection = 0.0f;

    engine::Vec3 NorthDirection() const;
    engine::Vec3 GetNorthDirection() const { return NorthDirection(); }
};

}  // namespace Varkon
