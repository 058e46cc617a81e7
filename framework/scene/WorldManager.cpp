/*
 * Turns the authored north angle into a world direction by yawing the forward axis, so 0 gives
 * forward itself.
 */
#include "framework/scene/WorldManager.h"

#include "engine/content/Reflection.h"
#include "engine/core/Quat.h"

namespace Varkon {

void WorldManager::Reflect(engine::Fields<WorldManager>& f) {
    f.Field("m_NorthAngleDirection", &WorldManager::m_NorthAngleDirection);
}

engine::Vec3 WorldManager::NorthDirection() const {
    return engine::Quat::Euler(0.0f, m_NorthAngleDirection, 0.0f) * engine::Vec3::Forward();
}

}  // namespace Varkon
