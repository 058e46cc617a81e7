#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Varkon::Pooling {

class PoolableObject;
class PoolingManager;

// Where a hand-out goes: a world position and rotation, and optionally a parent it is attached to
// keeping that placement.
struct PoolPlacement {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Transform* parent = nullptr;
};

// Clones of one template, made once and handed out again and again. Available objects are
// inactive and live under the pool's parent; they are kept as a stack, so the object taken back
// last is the next one handed out. When every object is out and the pool is at its maximum, the
// oldest hand-out is taken over. Objects are never destroyed by the pool; objects destroyed from
// outside (a scene unload, a designer) are dropped from its lists and may be replaced.
class ObjectPool {
public:
    // `owner` takes the timed releases; without one, the scene's pool manager does.
    ObjectPool(std::string id, engine::GameObject* templateObject, int minSize, int maxSize, bool autoShrink,
               float autoReleaseDelay, engine::Transform* parent, PoolingManager* owner = nullptr);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Id() const { return m_Id; }
    bool IsInitialized() const { return m_Initialized; }

    // An object activated for use, or none: the pool is not initialised, its template is gone,
    // or its maximum is 0. With a placement, the object is placed (and attached) before it is
    // activated, so its hooks and its use event see where it is.
    PoolableObject* GetObject();
    PoolableObject* GetObject(const PoolPlacement& placement);

    // Takes an object of this pool back. False (with an error line) for an uninitialised pool,
    // none or an object of another pool; false without a report for an object that is not out.
    bool TryPoolObject(PoolableObject* obj);

    int MinSize() const { return m_MinSize; }
    int MaxSize() const { return m_MaxSize; }
    // Objects made so far that are still alive.
    int CurrentSize() const { return m_CurrentSize; }
    bool AutoShrink() const { return m_AutoShrink; }
    float AutoReleaseDelay() const { return m_AutoReleaseDelay; }
    float LastObjectGetTime() const { return m_LastObjectGetTime; }
    const std::vector<engine::Ref<PoolableObject>>& AvailableObjects() const { return m_AvailableObjects; }
    // In hand-out order, oldest first.
    const std::vector<engine::Ref<PoolableObject>>& InUseObjects() const { return m_InUseObjects; }

private:
    PoolableObject* CreateNewObject(engine::GameObject* templateObject, engine::Transform* parent,
                                    const std::string& poolId);
    PoolableObject* HandOut(const PoolPlacement* placement);
    PoolableObject* Take();
    PoolableObject* TakeAvailable();
    PoolableObject* TakeOverOldest();
    void DropDeadInUse();
    void QueueRelease(PoolableObject* obj);

    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::Transform> m_Parent;
    std::string m_Id;
    std::vector<engine::Ref<PoolableObject>> m_AvailableObjects;
    std::vector<engine::Ref<PoolableObject>> m_InUseObjects;
    int m_MinSize = 0;
    int m_MaxSize = 0;
    int m_CurrentSize = 0;
    bool m_Initialized = false;
    float m_LastObjectGetTime = 0.0f;
    bool m_AutoShrink = false;
    float m_NextShrinkTime = 0.0f;
    float m_AutoReleaseDelay = std::numeric_limits<float>::infinity();
    engine::Ref<PoolingManager> m_Owner;
};

}  // namespace Varkon::Pooling
