#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Lifecycle;
struct CollisionInfo;
class Collider;
struct ControllerColliderHit;
namespace detail {
struct PhysicsHooks;
}

// A piece of behaviour or data attached to a GameObject. The engine calls the hooks below at
// fixed points of the component's life and of each frame (see docs/architecture.md for the order).
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    // A component carries its object's name; renaming it renames the object.
    void SetName(std::string name) override;

    // The component's own flag. Components that are not Behaviours are always enabled.
    bool IsEnabled() const { return m_Enabled; }
    // Enabled, on an object active in the hierarchy, created and not waiting to be destroyed:
    // the state in which frame hooks run.
    bool IsActiveAndEnabled() const;

    // Lookups, forwarded to the owning GameObject.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Timed sequences owned by this component. Starting one runs its body up to the first wait
    // at once. Refused (with an error line) when the object is inactive.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Ordering of frame, late and fixed hooks: lower first; equal values keep hierarchy order.
    virtual int ExecutionOrder() const { return 0; }
    // Engine parts that other components expect to find in place from their created hooks
    // (colliders and bodies in the physics world) return true: within one activation (a scene
    // load, a clone, an object switched on) they are created and enabled before every other
    // component is created.
    virtual bool ActivatesFirst() const { return false; }

    bool IsCreated() const { return m_Created; }
    bool IsStarted() const { return m_Started; }
    bool IsPendingDestroy() const { return m_PendingDestroy; }

protected:
    // Lifecycle hooks; every default does nothing.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationBackground() {}
    virtual void OnApplicationForeground() {}
    virtual void OnApplicationQuit() {}
    // Physics reports (delivered after each fixed step).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const CollisionInfo& /*collision*/) {}
    // The character mover touched something during a move (delivered by engine/physics).
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    void SetEnabledFlag(bool enabled);

    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend struct LifecycleHooks;
    friend struct CoroutineOwnerAccess;
    friend struct detail::PhysicsHooks;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;          // OnCreate has run
    bool m_EnableCalled = false;     // OnEnable ran without a matching OnDisable
    bool m_Started = false;          // OnStart has run
    bool m_StartQueued = false;
    bool m_PendingDestroy = false;   // Destroy requested; no more enable/start/frame hooks
    bool m_Silenced = false;         // destroyed inside its own created hook: no further calls
    bool m_InCreate = false;
    uint32_t m_CoroutineCount = 0;
};

// A component with an enabled flag that designers and code can switch.
class Behaviour : public Component {
public:
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_GameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> void Component::GetComponents(std::vector<T*>& out) const { m_GameObject->GetComponents<T>(out); }
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    m_GameObject->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
