/*
 * Health changes drive everything here: creation subscribes to the actor's health, and a change to
 * zero runs the death sequence once for that change. The sequence starts sound and animation,
 * switches parts off, requests the delayed destruction and then announces the death.
 */
#include "world/EntityDeathHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "framework/actors/Entity.h"

namespace Varkon {

void EntityDeathHandler::Reflect(engine::Fields<EntityDeathHandler>& f) {
    f.Field("m_AudioSource", &EntityDeathHandler::m_AudioSource)
        .Field("m_DeathAudio", &EntityDeathHandler::m_DeathAudio)
        .Field("m_ObjectsToDisable", &EntityDeathHandler::m_ObjectsToDisable)
        .Field("m_BehavioursToDisable", &EntityDeathHandler::m_BehavioursToDisable)
        .Field("m_CollidersToDisable", &EntityDeathHandler::m_CollidersToDisable)
        .Field("m_EnableDeathAnim", &EntityDeathHandler::m_EnableDeathAnim)
        .Field("m_Animator", &EntityDeathHandler::m_Animator)
        .Field("m_DestroyTimer", &EntityDeathHandler::m_DestroyTimer).Min(0, "seconds");
}

namespace {

void WarnMissing(const engine::Object* context, const char* what) {
    engine::Log::Warning(context, "Check out EntityDeathHandler for missing references, {0} reference was found null!",
                         what);
}

}  // namespace

void EntityDeathHandler::OnCreate() {
    Varkon::Entity* entity = Entity();
    // Without an actor there is no health to listen to, so the component stays idle.
    if (!entity) {
        engine::Log::Error(this, "EntityDeathHandler on '{0}' has no actor on its object or above it.",
                           GetGameObject()->GetName());
        return;
    }
    entity->Health.AddChangeListener({this, &EntityDeathHandler::OnHealthChanged});
}

void EntityDeathHandler::OnHealthChanged(const float& health) {
    // The comparison is exact: a change that leaves 0.5 health returns here, and one that leaves 0
    // goes on.
    if (health != 0.0f) return;
    if (Varkon::Entity* entity = Entity()) Die(*entity);
}

void EntityDeathHandler::Die(Varkon::Entity& entity) {
    m_DeathAudio.Play(ItemSelection::Method::Random, m_AudioSource.Get(), 1.0f);
    if (m_EnableDeathAnim) {
        // The trigger is set before DisableParts runs, because that step may destroy this same
        // animator.
        if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Die");
    }
    DisableParts();
    // The actor's own object goes, which may be above the one holding this component. The request
    // is made before Death is sent, so it does not depend on what listeners do.
    engine::Object::Destroy(entity.GetGameObject(), m_DestroyTimer);
    entity.Death.Send();
}

void EntityDeathHandler::DisableParts() {
    // An empty entry only logs a warning and the loop goes on, so one lost reference does not
    // leave the remaining parts active.
    for (const auto& ref : m_ObjectsToDisable) {
        if (engine::GameObject* go = ref.Get()) {
            go->SetActive(false);
        } else {
            WarnMissing(this, "an object");
        }
    }
    for (const auto& ref : m_BehavioursToDisable) {
        engine::Behaviour* behaviour = ref.Get();
        if (!behaviour) {
            WarnMissing(this, "a behaviour");
        } else if (dynamic_cast<engine::Animator*>(behaviour)) {
            // Animators are tested for before the general branch, since they are behaviours too
            // and would otherwise only be disabled.
            engine::Object::Destroy(behaviour);
        } else {
            behaviour->SetEnabled(false);
        }
    }
    for (const auto& ref : m_CollidersToDisable) {
        if (engine::Collider* collider = ref.Get()) {
            collider->SetEnabled(false);
        } else {
            WarnMissing(this, "a collider");
        }
    }
}

}  // namespace Varkon
