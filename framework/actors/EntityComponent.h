#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Varkon {

class Entity;

namespace detail {

// The actor search shared by the component bases: the own object first, then the nearest
// ancestor, inactive objects included (components reached by OnEntityStart may be inactive).
// Repeated on every access while nothing live is found.
template <class TActor>
TActor* FindActor(const engine::Component& self, engine::Ref<TActor>& cache) {
    if (TActor* cached = cache.Get()) return cached;
    engine::GameObject* go = self.GetGameObject();
    if (!go) return nullptr;
    TActor* found = go->GetComponent<TActor>();
    if (!found) found = go->GetComponentInParent<TActor>(true);
    cache = found;
    return found;
}

}  // namespace detail

// A part of a character. It finds its actor once and from then on talks through the actor's bus.
class EntityComponent : public engine::Behaviour {
public:
    // The actor on this object or above it; none outside any actor.
    Varkon::Entity* Entity();

    // Called by the actor when it starts, also on components of inactive objects.
    virtual void OnEntityStart() {}

private:
    engine::Ref<Varkon::Entity> m_Entity;
};

}  // namespace Varkon
