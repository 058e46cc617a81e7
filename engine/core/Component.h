#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/LifecycleKey.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct CollisionInfo;
class Collider;
struct ControllerColliderHit;
namespace detail {
struct PhysicsHooks;
}

// Where a component is in its life. The lifecycle moves it on by LifeStep, one hook per step:
//
//   New --Create--> Created --Enable--> Enabled --Start--> Started --Disable--> Stopped
//                      ^                   |                  ^                    |
//                      '------Disable------'                  '-------Enable-------'
//   Created, Stopped --Destroy--> Finished, running the destroyed hook
//   New, Finished --Destroy--> the same state, no hook owed
//   Created, Enabled, Started, Stopped --Silence--> Finished, no hook (destroyed inside its own
//   created hook: it gets no further call at all)
enum class ComponentState : uint8_t {
    New,       // attached; its created hook has not run
    Created,   // created; not enabled, never started
    Enabled,   // its enabled hook ran; its start hook is due before its next frame hooks
    Started,   // enabled and started: its frame hooks run
    Stopped,   // started, then disabled
    Finished,  // created and owed no further hook: destroyed, or silenced in its own created hook
};

enum class LifeStep : uint8_t { Create, Enable, Start, Disable, Silence, Destroy };

// Hooks that run without changing a component's state: the frame hooks and the application's
// notifications.
enum class FrameHook : uint8_t {
    FixedUpdate,
    Update,
    LateUpdate,
    ApplicationBackground,
    ApplicationForeground,
    ApplicationQuit
};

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

    ComponentState GetState() const { return m_State; }
    bool IsCreated() const { return m_State != ComponentState::New; }
    // Its start hook ran (and its destroyed hook has not).
    bool IsStarted() const { return m_State == ComponentState::Started || m_State == ComponentState::Stopped; }
    // Its enabled hook ran without a disabled hook since.
    bool IsEnabledHookOn() const { return m_State == ComponentState::Enabled || m_State == ComponentState::Started; }
    bool IsPendingDestroy() const { return m_DestroyRequested; }

    // For the lifecycle. Step is the one writer of the state: it takes one step of the diagram
    // above and runs that step's hook.
    void Step(LifeStep step, LifecycleKey);
    // From here on no created, enabled or start hook and no frame hooks; hooks already owed
    // (disabled, destroyed) still run.
    void MarkDestroyRequested(LifecycleKey) { m_DestroyRequested = true; }
    void Run(FrameHook hook, LifecycleKey);
    void RunTriggerEnter(Collider* other, LifecycleKey) { OnTriggerEnter(other); }
    void RunTriggerExit(Collider* other, LifecycleKey) { OnTriggerExit(other); }
    void RunCollisionEnter(const CollisionInfo& collision, LifecycleKey) { OnCollisionEnter(collision); }
    void ReleaseHandle(LifecycleKey) { ReleaseHandle(); }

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
    using Object::ReleaseHandle;

private:
    friend class GameObject;
    friend struct CoroutineOwnerAccess;
    friend struct detail::PhysicsHooks;
    struct Edges;  // the steps of the diagram above (Component.cpp)

    GameObject* m_GameObject = nullptr;
    uint32_t m_CoroutineCount = 0;
    ComponentState m_State = ComponentState::New;
    // The two flags beside the state are not steps of it. The designer's switch can be flipped
    // in any state and only says whether the component may be enabled. A destroy request stops
    // the component going forward but leaves it where it is: a deferred destroy still owes the
    // disabled hook of an enabled component, which a deactivation before the destroy pass runs.
    bool m_Enabled = true;
    bool m_DestroyRequested = false;
};

inline void Component::Run(FrameHook hook, LifecycleKey) {
    switch (hook) {
        case FrameHook::FixedUpdate: OnFixedUpdate(); break;
        case FrameHook::Update: OnUpdate(); break;
        case FrameHook::LateUpdate: OnLateUpdate(); break;
        case FrameHook::ApplicationBackground: OnApplicationBackground(); break;
        case FrameHook::ApplicationForeground: OnApplicationForeground(); break;
        case FrameHook::ApplicationQuit: OnApplicationQuit(); break;
    }
}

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
