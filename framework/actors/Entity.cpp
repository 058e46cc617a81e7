#include "framework/actors/Entity.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/actors/EntityComponent.h"

namespace Varkon {

void Entity::Reflect(engine::Fields<Entity>& f) { f.Field("m_Inventory", &Entity::m_Inventory, "Inventory"); }

void Entity::OnStart() {
    CollectHitboxes();
    StartEntityComponents();
}

// Hitboxes are defined by the damage subsystem above this layer; the actor recognises them
// through the type registry.
void Entity::CollectHitboxes() {
    Hitboxes.clear();
    const engine::TypeInfo* hitboxType = engine::TypeRegistry::Find("Hitbox");
    if (!hitboxType) return;
    std::vector<engine::Component*> components;
    GetGameObject()->GetComponentsInChildren(components, false);
    for (engine::Component* c : components) {
        if (hitboxType->isInstance(c)) Hitboxes.push_back(engine::Ref<Hitbox>::FromObject(c));
    }
}

void Entity::StartEntityComponents() {
    std::vector<EntityComponent*> components;
    GetGameObject()->GetComponentsInChildren(components, true);
    std::vector<engine::Ref<EntityComponent>> refs(components.begin(), components.end());
    for (const auto& ref : refs) {
        // A component destroyed by an earlier one's start is skipped.
        if (EntityComponent* c = ref.Get()) c->OnEntityStart();
    }
}

}  // namespace Varkon
