#pragma once

#include <type_traits>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Clones an object hierarchy: a template (prefab) or a live object. Every component is created
// through its registered type and gets a copy of every reflected field, run-time state included;
// references that point inside the cloned hierarchy (fields and event targets) are moved to the
// clone, references outside stay. The clone goes under `parent` (its local placement copied) or
// to the root of the active scene, and its created and enabled hooks run inside the call.
// Components of unregistered types cannot be cloned: they are left out with an error line.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// The same at a world position and rotation.
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// Clones the component's whole object and returns the clone's matching component.
Component* InstantiateComponent(const Component* original, Transform* parent, const Vec3* position,
                                const Quat* rotation);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent, nullptr, nullptr));
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent, &position, &rotation));
}

}  // namespace engine
