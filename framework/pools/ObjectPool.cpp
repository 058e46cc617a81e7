/*
 * Clones a private inactive template and recycles the clones between a stack of available objects
 * and a list of those in use. A request goes through HandOut to Take, which tries the stack, then
 * a new clone while the pool is below its maximum, then an object already out; TryPoolObject is
 * the way back. Both lists hold Refs, since objects can be destroyed from outside. m_CurrentSize
 * has to match the two lists' combined length, so adding or dropping an entry adjusts it and
 * moving one between the lists does not.
 */
#include "framework/pools/ObjectPool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/pools/PoolableObject.h"
#include "framework/pools/PoolingManager.h"

namespace Varkon::Pooling {

namespace {

constexpr const char* kNotInitialized = "This pool can not be used, it's not initialized properly!";

// Alive and not about to be destroyed: safe to hand out.
bool Usable(const engine::Ref<PoolableObject>& ref) {
    const PoolableObject* obj = ref.Get();
    return obj && !obj->IsPendingDestroy() && !obj->GetGameObject()->IsPendingDestroy();
}

}  // namespace

ObjectPool::ObjectPool(std::string id, engine::GameObject* templateObject, const ObjectPoolSettings& settings,
                       engine::Transform* parent, PoolingManager* owner)
    : m_Id(std::move(id)), m_Owner(owner) {
    // Each early return leaves m_Initialized false, so HandOut and TryPoolObject refuse with an
    // error line instead of using a half-built pool.
    if (!templateObject) {
        engine::Log::Error("You want to create an object pool for an object that is null!!");
        return;
    }
    engine::GameObject* privateTemplate = engine::Instantiate(templateObject, parent);
    if (!privateTemplate) return;
    privateTemplate->SetActive(false);
    // A template that is itself a pooled object must not pass its pool on to the clones.
    if (PoolableObject* marker = privateTemplate->GetComponent<PoolableObject>()) {
        // Clones copy both fields. Left set, they would make Init refuse the new id, and
        // TryPoolObject would then reject the clones for carrying a different one.
        marker->m_Initialized = false;
        marker->m_PoolId.clear();
    }
    m_Template = privateTemplate;

    m_Settings = settings;
    m_Settings.minSize = std::max(settings.minSize, 0);
    // Compares with the minimum already clamped: minSize 10 with maxSize 4 gives 10 and 10, and -3
    // with -1 gives 0 and 0.
    m_Settings.maxSize = std::max(settings.maxSize, m_Settings.minSize);
    m_Parent = parent;
    m_CurrentSize = 0;
    m_AvailableObjects.reserve(static_cast<size_t>(m_Settings.maxSize));
    m_InUseObjects.reserve(static_cast<size_t>(m_Settings.maxSize));
    for (int i = 0; i < m_Settings.minSize; ++i) {
        PoolableObject* obj = CreateNewObject(privateTemplate, parent, m_Id);
        // A failed clone ends the prefill, but the pool still becomes initialised with what it
        // has; Take can try to clone again later.
        if (!obj) break;
        obj->GetGameObject()->SetActive(false);
        m_AvailableObjects.emplace_back(obj);
        ++m_CurrentSize;
    }
    m_Initialized = true;
}

ObjectPool::~ObjectPool() = default;

PoolableObject* ObjectPool::GetObject() { return HandOut(nullptr); }

PoolableObject* ObjectPool::GetObject(const PoolPlacement& placement) { return HandOut(&placement); }

PoolableObject* ObjectPool::HandOut(const PoolPlacement* placement) {
    if (!m_Initialized) {
        engine::Log::Error(kNotInitialized);
        return nullptr;
    }
    PoolableObject* obj = Take();
    if (!obj) return nullptr;

    if (placement) {
        engine::Transform* transform = obj->GetTransform();
        transform->SetPositionAndRotation(placement->position, placement->rotation);
        if (placement->parent) transform->SetParent(placement->parent, true);
    }
    m_LastObjectGetTime = engine::Time::time();
    ++obj->m_HandOutCount;
    obj->GetGameObject()->SetActive(true);
    obj->OnUse();
    if (!std::isinf(m_Settings.autoReleaseDelay)) QueueRelease(obj);
    return obj;
}

PoolableObject* ObjectPool::Take() {
    if (PoolableObject* obj = TakeAvailable()) return obj;
    // Entries destroyed from outside count until they are dropped. With maxSize 3, three objects
    // out and one of them destroyed, the size falls to 2 and the branch below makes a clone
    // instead of taking over a live object.
    if (m_CurrentSize >= m_Settings.maxSize) DropDeadInUse();
    if (m_CurrentSize < m_Settings.maxSize) {
        if (PoolableObject* obj = CreateNewObject(m_Template.Get(), m_Parent.Get(), m_Id)) {
            ++m_CurrentSize;
            m_InUseObjects.emplace_back(obj);
            return obj;
        }
        // When the size was below the maximum from the start, dead entries have not been cleared
        // yet, and TakeOverOldest uses its pick without a null check.
        DropDeadInUse();
    }
    return TakeOverOldest();
}

PoolableObject* ObjectPool::TakeAvailable() {
    while (!m_AvailableObjects.empty()) {
        const engine::Ref<PoolableObject> ref = m_AvailableObjects.back();
        m_AvailableObjects.pop_back();
        if (!Usable(ref)) {
            --m_CurrentSize;  // destroyed from outside: its place can be filled again
            continue;
        }
        m_InUseObjects.push_back(ref);
        return ref.Get();
    }
    return nullptr;
}

PoolableObject* ObjectPool::TakeOverOldest() {
    if (m_InUseObjects.empty()) return nullptr;  // a maximum of 0
    std::swap(m_InUseObjects.front(), m_InUseObjects.back());
    PoolableObject* obj = m_InUseObjects.back().Get();
    // It may have been attached elsewhere; every hand-out starts under the pool's parent.
    engine::Transform* transform = obj->GetTransform();
    if (transform->GetParent() != m_Parent.Get()) transform->SetParent(m_Parent.Get(), true);
    return obj;
}

void ObjectPool::DropDeadInUse() {
    // The tail is counted before it is erased: five entries with two dead put the iterator at
    // index 3, so 2 is subtracted. The available stack needs no scan, because TakeAvailable has
    // emptied it by the time Take calls this.
    const auto dead = std::remove_if(m_InUseObjects.begin(), m_InUseObjects.end(),
                                     [](const engine::Ref<PoolableObject>& ref) { return !Usable(ref); });
    m_CurrentSize -= static_cast<int>(m_InUseObjects.end() - dead);
    m_InUseObjects.erase(dead, m_InUseObjects.end());
}

void ObjectPool::QueueRelease(PoolableObject* obj) {
    PoolingManager* manager = m_Owner.Get();
    // With neither an owner nor a scene manager nothing is queued, and the object stays out until
    // it is returned through TryPoolObject or taken over.
    if (!manager) manager = PoolingManager::Instance();
    if (manager) manager->QueueObjectRelease(obj, m_Settings.autoReleaseDelay);
}

bool ObjectPool::TryPoolObject(PoolableObject* obj) {
    if (!m_Initialized) {
        engine::Log::Error(kNotInitialized);
        return false;
    }
    if (!obj) {
        engine::Log::Error("The object you want to pool is null!!");
        return false;
    }
    // Ids are compared as strings, so an object of another pool with the same id passes this check
    // and is stopped by the list search below.
    if (obj->PoolId() != m_Id) {
        engine::Log::Error(obj, "You want to put an object back in this pool, but it doesn't belong here!!");
        return false;
    }
    const auto inUse = std::find_if(m_InUseObjects.begin(), m_InUseObjects.end(),
                                    [obj](const engine::Ref<PoolableObject>& ref) { return ref.Get() == obj; });
    // Already back (or never out): stacking it twice would hand it out twice.
    if (inUse == m_InUseObjects.end()) return false;
    m_InUseObjects.erase(inUse);
    m_AvailableObjects.emplace_back(obj);
    obj->OnReleased();
    obj->GetTransform()->SetParent(m_Parent.Get(), true);
    obj->GetGameObject()->SetActive(false);
    return true;
}

PoolableObject* ObjectPool::CreateNewObject(engine::GameObject* templateObject, engine::Transform* parent,
                                            const std::string& poolId) {
    // A template destroyed since construction arrives here as null from its Ref. Counting and
    // listing the new clone are left to the callers.
    if (!templateObject) return nullptr;
    engine::GameObject* clone = engine::Instantiate(templateObject, parent);
    if (!clone) return nullptr;
    PoolableObject* obj = clone->GetComponent<PoolableObject>();
    if (!obj) obj = clone->AddComponent<PoolableObject>();
    obj->Init(poolId);
    return obj;
}

}  // namespace Varkon::Pooling
