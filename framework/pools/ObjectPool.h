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

// How many objects a pool makes and when a hand-out comes back by itself. The defaults make
// nothing up front, hold nothing (so the pool hands out none) and never take an object back:
// set maxSize at least.
//
//     ObjectPoolSettings s;
//     s.minSize = 25;
//     s.maxSize = 25;
//     s.autoReleaseDelay = 5.0f;
//     pools->CreatePool(templateObject, "sparks", s);
struct ObjectPoolSettings {
    // Objects made when the pool is built, inactive and available. Negative counts as 0; a huge
    // count makes that many clones at once.
    int minSize = 0;
    // The most objects the pool ever makes; with all of them out, the oldest hand-out is taken
    // over. Below minSize counts as minSize; 0 (with minSize 0) hands out none. Room for this
    // many is reserved when the pool is built, so a huge maximum costs its memory at once.
    int maxSize = 0;
    // Only kept for readers: the pool never shrinks, whatever this says.
    bool autoShrink = false;
    // Seconds of scaled game time from each hand-out until the pool's manager takes the object
    // back (in the first update past that time, at most one object per frame). 0: the first
    // update after the game clock moves on; negative: the manager's next update; infinite (the
    // default) or NaN: never; beyond 1e9 s (either way) counts as 1e9 s.
    float autoReleaseDelay = std::numeric_limits<float>::infinity();
};

// Clones of one template, made once and handed out again and again. Available objects are
// inactive and live under the pool's parent; they are kept as a stack, so the object taken back
// last is the next one handed out. When every object is out and the pool is at its maximum, the
// oldest hand-out is taken over. Objects are never destroyed by the pool; objects destroyed from
// outside (a scene unload, a designer) are dropped from its lists and may be replaced.
class ObjectPool {
public:
    // Clones of `templateObject`, kept under `parent`. `owner` takes the timed releases; without
    // one, the scene's pool manager does.
    ObjectPool(std::string id, engine::GameObject* templateObject, const ObjectPoolSettings& settings,
               engine::Transform* parent, PoolingManager* owner = nullptr);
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

    // The settings as the pool applies them (sizes brought into range).
    const ObjectPoolSettings& Settings() const { return m_Settings; }
    int MinSize() const { return m_Settings.minSize; }
    int MaxSize() const { return m_Settings.maxSize; }
    // Objects made so far that are still alive.
    int CurrentSize() const { return m_CurrentSize; }
    bool AutoShrink() const { return m_Settings.autoShrink; }
    float AutoReleaseDelay() const { return m_Settings.autoReleaseDelay; }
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
    ObjectPoolSettings m_Settings;
    int m_CurrentSize = 0;
    bool m_Initialized = false;
    float m_LastObjectGetTime = 0.0f;
    float m_NextShrinkTime = 0.0f;
    engine::Ref<PoolingManager> m_Owner;
};

}  // namespace Varkon::Pooling
