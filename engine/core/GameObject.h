#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LifecycleKey.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A node of a scene: a name, a layer, an active flag, a transform and a list of components.
// A Scene owns its GameObjects; a GameObject owns its transform and components.
class GameObject final : public Object {
public:
    // A new, active, empty object at the root of `scene` (the active scene when none is given).
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    ~GameObject() override;

    Transform* GetTransform() const { return m_Transform; }
    // Renames the object and its components (a component's name is its object's name).
    void SetName(std::string name) override;
    Scene* GetScene() const { return m_Scene; }

    // Layer 0-31.
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    // The object's own flag.
    bool IsActiveSelf() const { return m_ActiveSelf; }
    // Active itself and all its ancestors.
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    bool IsPendingDestroy() const { return m_PendingDestroy; }
    // Its destruction is under way: its disabled and destroyed hooks run or have run.
    bool IsDestroying() const { return m_Destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component));
        return component;
    }
    // Adds an already constructed component (used by factories that create by type name).
    Component* AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& GetComponentList() const { return m_Components; }

    // On this object, in component order.
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    // This object first, then its ancestors, nearest first. With includeInactive false, objects
    // that are inactive in the hierarchy are skipped.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // This object and its descendants in hierarchy order (depth-first, own object first).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Visits this object and its descendants in hierarchy order. The visitor returns false to stop.
    // With includeInactive false, objects whose own flag is off are skipped with their children.
    template <class F> bool VisitHierarchy(F&& visitor, bool includeInactive = true) const;

    // Hierarchy shortcuts that do not need the Transform definition.
    GameObject* GetParentObject() const;
    size_t GetChildCount() const;
    GameObject* GetChildObject(size_t index) const;

    // For the lifecycle.
    void MarkDestroyRequested(LifecycleKey) { m_PendingDestroy = true; }
    void MarkDestroying(LifecycleKey) { m_PendingDestroy = m_Destroying = true; }
    // Ends the handles of the object and of its transform.
    void ReleaseHandles(LifecycleKey);
    // Gives up a component that was destroyed on its own (nullptr when it is not this object's).
    std::unique_ptr<Component> TakeComponent(Component* component, LifecycleKey) { return RemoveComponent(component); }

private:
    friend class Scene;
    friend class Transform;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void RequestDestroy() override;
    void DestroyNow() override;
    std::unique_ptr<Component> RemoveComponent(Component* component);
    // Recomputes the cached hierarchy-active flag of this object and its descendants.
    void RefreshActiveInHierarchy();

    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;  // cached: own flag and every ancestor's
    bool m_PendingDestroy = false;
    bool m_Destroying = false;
    size_t m_SceneIndex = 0;  // position in the owning scene's object list
};

}  // namespace engine

namespace engine {

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : m_Components) {
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : m_Components) {
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->GetParentObject()) {
        if (!includeInactive && !go->IsActiveInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class F> bool GameObject::VisitHierarchy(F&& visitor, bool includeInactive) const {
    if (!includeInactive && !m_ActiveSelf) return true;
    if (!visitor(const_cast<GameObject*>(this))) return false;
    const size_t count = GetChildCount();
    for (size_t i = 0; i < count; ++i) {
        if (!GetChildObject(i)->VisitHierarchy(visitor, includeInactive)) return false;
    }
    return true;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    T* result = nullptr;
    VisitHierarchy(
        [&](GameObject* go) {
            result = go->GetComponent<T>();
            return result == nullptr;
        },
        includeInactive);
    return result;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    if (!includeInactive && !IsActiveInHierarchy()) return;
    VisitHierarchy(
        [&](GameObject* go) {
            for (const auto& c : go->m_Components) {
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
            return true;
        },
        includeInactive);
}

}  // namespace engine

#include "engine/core/Transform.h"
