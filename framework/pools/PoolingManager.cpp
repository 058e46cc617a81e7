#include "framework/pools/PoolingManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/pools/PoolableObject.h"

namespace Varkon::Pooling {

namespace {

constexpr size_t kInitialPoolCapacity = 50;
constexpr size_t kInitialReleaseCapacity = 64;
// Far enough for any game, near enough that the tick count cannot overflow.
constexpr float kLongestDelay = 1.0e9f;

// A pool made on first use of a template: 10 up front, at most 30, no timed release.
ObjectPoolSettings TemplatePoolSettings() {
    ObjectPoolSettings settings;
    settings.minSize = 10;
    settings.maxSize = 30;
    settings.autoShrink = true;
    return settings;
}

}  // namespace

PoolingManager::PoolingManager() {
    m_Pools.reserve(kInitialPoolCapacity);
    m_ObjectsToRelease.reserve(kInitialReleaseCapacity);
}

PoolingManager::~PoolingManager() = default;

ObjectPool* PoolingManager::CreatePool(engine::GameObject* templateObject, std::string_view poolId,
                                       const ObjectPoolSettings& settings) {
    if (ObjectPool* existing = GetPool(poolId)) return existing;
    auto pool = std::make_unique<ObjectPool>(std::string(poolId), templateObject, settings, GetTransform(), this);
    // Room for a queued release per object of the pool, and as many again for entries that went
    // stale when their objects were taken over.
    if (std::isfinite(settings.autoReleaseDelay)) {
        m_ObjectsToRelease.reserve(m_ObjectsToRelease.capacity() + 2 * static_cast<size_t>(pool->MaxSize()));
    }
    ObjectPool* result = pool.get();
    m_Pools.emplace(std::string(poolId), std::move(pool));
    return result;
}

ObjectPool* PoolingManager::GetPool(std::string_view poolId) const {
    const auto it = m_Pools.find(poolId);
    return it == m_Pools.end() ? nullptr : it->second.get();
}

PoolableObject* PoolingManager::GetObject(std::string_view poolId) {
    ObjectPool* pool = GetPool(poolId);
    return pool ? pool->GetObject() : nullptr;
}

PoolableObject* PoolingManager::GetObject(std::string_view poolId, engine::Vec3 position, engine::Quat rotation,
                                          engine::Transform* parent) {
    ObjectPool* pool = GetPool(poolId);
    return pool ? pool->GetObject(PoolPlacement{position, rotation, parent}) : nullptr;
}

PoolableObject* PoolingManager::GetObject(engine::GameObject* templateObject, engine::Vec3 position,
                                          engine::Quat rotation, engine::Transform* parent) {
    if (!templateObject) return nullptr;
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, templateObject->GetInstanceID()).ptr;
    const std::string_view poolId(text, static_cast<size_t>(end - text));
    if (!GetPool(poolId)) CreatePool(templateObject, poolId, TemplatePoolSettings());
    return GetObject(poolId, position, rotation, parent);
}

bool PoolingManager::ReleaseObject(PoolableObject* obj) {
    if (!obj) return false;
    ObjectPool* pool = GetPool(obj->PoolId());
    if (!pool) {
        engine::Log::Info("key not found: {0}", obj->PoolId());
        return false;
    }
    return pool->TryPoolObject(obj);
}

void PoolingManager::QueueObjectRelease(PoolableObject* obj, float delay) {
    if (!obj || !std::isfinite(delay)) return;
    delay = std::clamp(delay, -kLongestDelay, kLongestDelay);
    int64_t due = engine::Time::timeTicks() + engine::Time::SecondsToTicks(delay);

    // Latest first: the entries at `due` or earlier start at the lower bound.
    const auto laterThan = [](const QueuedRelease& entry, int64_t ticks) { return entry.dueTicks > ticks; };
    auto at = std::lower_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), due, laterThan);
    if (at != m_ObjectsToRelease.end() && at->dueTicks == due) {
        due += engine::Time::SecondsToTicks(engine::Random::Range(0.05f, 0.5f));
        at = std::lower_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), due, laterThan);
    }
    // In front of any entry at the same time, so that one is taken back first.
    m_ObjectsToRelease.insert(at, QueuedRelease{due, obj, obj->HandOutCount()});
}

double PoolingManager::QueuedReleaseTime(size_t index) const {
    return engine::Time::TicksToSeconds(m_ObjectsToRelease[m_ObjectsToRelease.size() - 1 - index].dueTicks);
}

void PoolingManager::OnUpdate() { ReleaseNextDue(); }

void PoolingManager::ReleaseNextDue() {
    const int64_t now = engine::Time::timeTicks();
    while (!m_ObjectsToRelease.empty() && now > m_ObjectsToRelease.back().dueTicks) {
        const QueuedRelease entry = m_ObjectsToRelease.back();
        m_ObjectsToRelease.pop_back();
        PoolableObject* obj = entry.object.Get();
        // Gone, or handed out again since: the entry belongs to a hand-out that is over.
        if (!obj || obj->HandOutCount() != entry.handOut) continue;
        if (ReleaseObject(obj)) return;
    }
}

// The pools are built at run time by their users; the manager has nothing to set in a file.
void PoolingManager::Reflect(engine::Fields<PoolingManager>&) {}

}  // namespace Varkon::Pooling
