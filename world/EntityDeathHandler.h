#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/actors/EntityComponent.h"
#include "framework/effects/SoundPlayer.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The death of an actor other than the player: when its health reaches 0 it plays the death
// sound, fires the animator's "Die" trigger, switches off the listed parts, sends Death and
// destroys the actor after m_DestroyTimer seconds of game time.
class EntityDeathHandler : public EntityComponent {
public:
    static void Reflect(engine::Fields<EntityDeathHandler>& f);

    engine::Ref<engine::AudioSource> m_AudioSource;
    SoundPlayer m_DeathAudio;
    std::vector<engine::Ref<engine::GameObject>> m_ObjectsToDisable;
    // Animators in this list are destroyed (their last pose stays); other components disabled.
    std::vector<engine::Ref<engine::Behaviour>> m_BehavioursToDisable;
    std::vector<engine::Ref<engine::Collider>> m_CollidersToDisable;
    bool m_EnableDeathAnim = true;
    engine::Ref<engine::Animator> m_Animator;
    float m_DestroyTimer = 10.0f;

protected:
    void OnCreate() override;

private:
    void OnHealthChanged(const float& health);
    void Die(Varkon::Entity& entity);
    void DisableParts();
};

}  // namespace Varkon
