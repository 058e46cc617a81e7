#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace detail {

// Visits the persistent set first, then the loaded scenes in load order.
template <class F>
bool VisitAllScenes(F&& visitor, bool includeInactive) {
    if (Scene* persistent = SceneManager::GetPersistentScene()) {
        if (!persistent->VisitHierarchy(visitor, includeInactive)) return false;
    }
    for (int i = 0; i < SceneManager::GetSceneCount(); ++i) {
        if (!SceneManager::GetSceneAt(i)->VisitHierarchy(visitor, includeInactive)) return false;
    }
    return true;
}

}  // namespace detail

// The first component of type T (a class or an interface) on an object that is active in the
// hierarchy and not being destroyed, in hierarchy order across all loaded scenes, persistent set
// first. nullptr when there is none. A search that found nothing is not repeated until objects
// or components change, so calling this every frame while nothing exists is cheap.
template <class T>
T* FindFirstObjectByType() {
    static uint64_t s_MissVersion = 0;
    const uint64_t version = Lifecycle::StructureVersion();
    if (s_MissVersion == version) return nullptr;
    T* found = nullptr;
    detail::VisitAllScenes(
        [&](GameObject* go) {
            if (go->IsPendingDestroy()) return true;
            for (const auto& c : go->GetComponentList()) {
                if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) {
                    found = t;
                    return false;
                }
            }
            return true;
        },
        /*includeInactive=*/false);
    if (!found) s_MissVersion = version;
    return found;
}

// Every component of type T across all loaded scenes, in the same order.
template <class T>
void FindObjectsByType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    detail::VisitAllScenes(
        [&](GameObject* go) {
            if (go->IsPendingDestroy()) return true;
            for (const auto& c : go->GetComponentList()) {
                if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
            }
            return true;
        },
        includeInactive);
}

}  // namespace engine

#include "engine/core/TypeRegistry.h"

namespace engine {

// The first component of a registered type, by the same rules as FindFirstObjectByType. Lets a
// lower layer find a type it cannot include; nullptr when the type is not registered or absent.
inline Component* FindFirstObjectOfType(const TypeInfo* type) {
    if (!type) return nullptr;
    Component* found = nullptr;
    detail::VisitAllScenes(
        [&](GameObject* go) {
            if (go->IsPendingDestroy()) return true;
            for (const auto& c : go->GetComponentList()) {
                if (!c->IsPendingDestroy() && type->isInstance(c.get())) {
                    found = c.get();
                    return false;
                }
            }
            return true;
        },
        /*includeInactive=*/false);
    return found;
}

}  // namespace engine
