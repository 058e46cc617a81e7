/*
 * Implements an object as a list of owned components whose first entry is its transform, through
 * which parents and children are reached. Names and the active state are kept here and pushed down
 * to the components and child objects that depend on them. Changes that concern component hooks or
 * destruction are handed to Lifecycle after the object's own data is up to date.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    return scene->CreateGameObject(std::move(name));
}

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), m_Scene(scene) {
    m_Transform = new Transform();
    // The transform is set up by hand instead of through Attach, so Lifecycle is not told of it.
    m_Transform->m_GameObject = this;
    m_Transform->m_State = ComponentState::Created;  // made with its object; it has no hooks
    m_Transform->Object::SetName(GetName());
    m_Components.emplace_back(m_Transform);
}

// With a transform, A and B, the order of destruction is B, A, transform, so the transform still
// exists while the other components are destroyed.
GameObject::~GameObject() {
    // Components go before the object, the transform last.
    while (m_Components.size() > 1) m_Components.pop_back();
    m_Components.clear();
}

void GameObject::SetName(std::string name) {
    Object::SetName(name);
    // Each component holds its own copy of the name. The qualified call picks Object's version,
    // whatever the component's class declares.
    for (auto& c : m_Components) c->Object::SetName(name);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning(this, "Layer {0} is outside 0-31; the object keeps layer {1}.", layer, m_Layer);
        return;
    }
    m_Layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // Read before the refresh overwrites it, since Lifecycle needs the old state to compare with
    // the new one.
    bool was = m_ActiveInHierarchy;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
    Lifecycle::ActiveChanged(this, was);
}

// Only updates flags, for this object and everything below it. The own flag is set before the
// children are visited because each reads its parent's. A child with m_ActiveSelf true under an
// inactive parent becomes inactive here, and active again when the parent does.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = m_Transform->GetParent();
    bool parentActive = parent ? parent->GetGameObject()->m_ActiveInHierarchy : true;
    bool now = m_ActiveSelf && parentActive;
    m_ActiveInHierarchy = now;
    for (Transform* child : m_Transform->GetChildren()) child->GetGameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (!raw) return nullptr;
    Attach(std::move(component));
    return raw;
}

// The component must not be null. It gets its object, name and place in the list before Lifecycle
// hears of it, so code run from there finds it fully attached.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_GameObject = this;
    raw->Object::SetName(GetName());
    m_Components.push_back(std::move(component));
    Lifecycle::ComponentAttached(raw);
}

std::unique_ptr<Component> GameObject::RemoveComponent(Component* component) {
    for (auto it = m_Components.begin(); it != m_Components.end(); ++it) {
        if (it->get() == component) {
            // Moved out before the erase, which then removes an empty pointer; the component lives
            // on with the caller as owner. A component not in the list gives null.
            std::unique_ptr<Component> owned = std::move(*it);
            m_Components.erase(it);
            return owned;
        }
    }
    return nullptr;
}

GameObject* GameObject::GetParentObject() const {
    Transform* parent = m_Transform->GetParent();
    return parent ? parent->GetGameObject() : nullptr;
}

size_t GameObject::GetChildCount() const { return m_Transform->GetChildCount(); }

GameObject* GameObject::GetChildObject(size_t index) const {
    Transform* child = m_Transform->GetChild(index);
    return child ? child->GetGameObject() : nullptr;
}

// Releases the handles of the transform and the object only; those of other components are left as
// they are.
void GameObject::ReleaseHandles(LifecycleKey key) {
    m_Transform->ReleaseHandle(key);
    ReleaseHandle();
}

void GameObject::RequestDestroy() { Lifecycle::RequestDestroy(this); }
void GameObject::DestroyNow() { Lifecycle::DestroyNow(this); }

}  // namespace engine
