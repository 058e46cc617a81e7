#pragma once

#include <cstdint>
#include <string>

#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::Pooling {

class ObjectPool;

// The marker every pooled scene object carries: the id of the pool it belongs to, and the
// designer events raised when the pool hands it out and takes it back.
class PoolableObject : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<PoolableObject>& f);

    // Binds the object to its pool, once; a second call is refused with an error line.
    void Init(std::string poolId);
    bool IsInitialized() const { return m_Initialized; }
    const std::string& PoolId() const { return m_PoolId; }

    void OnUse() const { OnUseEvent.Invoke(); }
    void OnReleased() const { OnReleasedEvent.Invoke(); }

    // Counts the hand-outs; a queued release remembers the hand-out it was made for, so it
    // cannot take back a later one.
    uint32_t HandOutCount() const { return m_HandOutCount; }

    engine::DesignerEvent<> OnReleasedEvent;
    engine::DesignerEvent<> OnUseEvent;

private:
    friend class ObjectPool;

    bool m_Initialized = false;
    std::string m_PoolId;
    uint32_t m_HandOutCount = 0;
};

}  // namespace Varkon::Pooling
