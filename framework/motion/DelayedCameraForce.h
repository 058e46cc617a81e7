#pragma once

#include <memory>

#include "framework/springs/SpringForce.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Equipment {

// A camera kick that lands a while after it is asked for (a shot's kick after the trigger pull, a
// swing's after the wind-up). Designer data of the equipment that queues it.
class DelayedCameraForce {
public:
    static void Reflect(engine::Fields<DelayedCameraForce>& f);

    DelayedCameraForce Clone() const { return *this; }

    // Seconds between queuing and application.
    float Delay = 0.0f;
    SpringForce Force;
};

// A delayed force waiting in the camera's queue. It refers to the designer's entry rather than
// copying it, so every queued use of one entry sees the same record.
class QueuedCameraForce {
public:
    QueuedCameraForce() = default;
    QueuedCameraForce(std::shared_ptr<const DelayedCameraForce> force, float playTime)
        : m_DelayedForce(std::move(force)), m_PlayTime(playTime) {}

    const std::shared_ptr<const DelayedCameraForce>& DelayedForce() const { return m_DelayedForce; }
    void SetDelayedForce(std::shared_ptr<const DelayedCameraForce> force) { m_DelayedForce = std::move(force); }
    // Game time at which the force is due.
    float PlayTime() const { return m_PlayTime; }
    void SetPlayTime(float playTime) { m_PlayTime = playTime; }

private:
    std::shared_ptr<const DelayedCameraForce> m_DelayedForce;
    float m_PlayTime = 0.0f;
};

}  // namespace Varkon::Equipment
