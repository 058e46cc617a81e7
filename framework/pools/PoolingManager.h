#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/pools/ObjectPool.h"
#include "framework/singletons/Singleton.h"

namespace engine {
class GameObject;
class Transform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Pooling {

class PoolableObject;

// The scene's pools, keyed by text ids, and the queue of timed take-backs. A pool made for a
// template is keyed by the decimal text of the template's instance id.
//
// Timed releases: each entry remembers the hand-out it was queued for. An entry whose object was
// destroyed, taken back early or handed out again since is dropped when it falls due, so a reused
// object lives its whole delay from its latest hand-out. At most one object is taken back per
// frame, on the scaled game clock, once the game time has passed its release time. Entries at the
// same time are kept in queue order: the second one gets a jitter of 0.05-0.5 s from the engine's
// random stream, and if that time is taken too it goes after the entries already there.
class PoolingManager : public Singleton<PoolingManager> {
public:
    static void Reflect(engine::Fields<PoolingManager>& f);

    PoolingManager();
    ~PoolingManager() override;

    // The pool registered under `poolId`, unchanged when there is one (the other arguments are
    // then ignored); otherwise a new pool of `templateObject` under this object, registered under
    // that id.
    ObjectPool* CreatePool(engine::GameObject* templateObject, std::string_view poolId,
                           const ObjectPoolSettings& settings);
    ObjectPool* GetPool(std::string_view poolId) const;

    // None when no pool has the id (silently) or the pool gives none.
    PoolableObject* GetObject(std::string_view poolId);
    PoolableObject* GetObject(std::string_view poolId, engine::Vec3 position, engine::Quat rotation,
                              engine::Transform* parent = nullptr);
    // The template's pool, made on first use (10 up front, at most 30, no timed release).
    PoolableObject* GetObject(engine::GameObject* templateObject, engine::Vec3 position, engine::Quat rotation,
                              engine::Transform* parent = nullptr);

    bool ReleaseObject(PoolableObject* obj);
    // Takes `obj` back `delay` seconds of game time from now. A non-finite delay queues nothing.
    void QueueObjectRelease(PoolableObject* obj, float delay);

    // The queued releases, earliest first: release time in seconds of game time.
    size_t QueuedReleaseCount() const { return m_ObjectsToRelease.size(); }
    double QueuedReleaseTime(size_t index) const;

protected:
    void OnUpdate() override;

private:
    struct QueuedRelease {
        int64_t dueTicks = 0;
        engine::Ref<PoolableObject> object;
        uint32_t handOut = 0;
    };

    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    void ReleaseNextDue();

    std::unordered_map<std::string, std::unique_ptr<ObjectPool>, IdHash, std::equal_to<>> m_Pools;
    // Sorted latest first, so the next release is at the back and taking it moves nothing. The
    // capacity is kept ahead of the pools' needs, so queueing does not allocate once warm.
    std::vector<QueuedRelease> m_ObjectsToRelease;
};

}  // namespace Varkon::Pooling
