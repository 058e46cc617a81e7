#pragma once

namespace engine {

// Opens the few operations of Component, GameObject, Transform and Scene that belong to the
// lifecycle alone (a component's steps and hooks, and releasing dying objects). Only
// engine/core/Lifecycle.cpp can make one; a function that asks for one is not for other callers.
class LifecycleKey {
    friend struct LifecycleHooks;
    LifecycleKey() {}
};

}  // namespace engine
