#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The player's death and respawn. When health reaches 0: the held item is dropped, the listed
// parts are switched off, the view rides a falling physics head and Death is sent; after
// m_RespawnDuration seconds of game time the player comes back at a spawn point with full health
// and stamina (or the scene is reloaded), or stays dead when m_Respawn is off.
class PlayerDeath : public PlayerComponent {
public:
    // The head's push is half the player's velocity, at most this long.
    static constexpr float MaxHeadForce = 10.0f;
    // Each component of the head's spin is (r - 0.5) times this, r uniform in 0 ... 1.
    static constexpr float HeadTorqueRange = 35.0f;

    static void Reflect(engine::Fields<PlayerDeath>& f);

    void OnEntityStart() override;

    // The head's push for a player moving at `velocity`.
    static engine::Vec3 HeadForce(engine::Vec3 velocity);
    // Whether the death sequence is running (from health 0 until the respawn is done).
    bool IsDead() const { return m_Dead; }

    std::vector<engine::Ref<engine::GameObject>> m_ObjectsToDisable;
    std::vector<engine::Ref<engine::Behaviour>> m_BehavioursToDisable;
    std::vector<engine::Ref<engine::Collider>> m_CollidersToDisable;
    // Carries the camera while dead; kinematic and inactive while alive.
    engine::Ref<engine::Rigidbody> m_Head;
    bool m_Respawn = true;
    float m_RespawnDuration = 5.0f;
    bool m_RestartSceneOnRespawn = false;

private:
    void OnHealthChanged(const float& health);
    engine::Coroutine C_Death();
    void Respawn();
    void SetPartsEnabled(bool enabled);
    void AttachViewToHead(const Varkon::Player& player);
    void RestoreViewAndHead();
    static void StopMovementStates(Varkon::Player& player);
    engine::Transform* CameraTransform();

    engine::Ref<engine::Transform> m_CameraStartParent;
    engine::Quat m_CameraStartRotation = engine::Quat::Identity();
    engine::Vec3 m_CameraStartPosition;
    engine::Vec3 m_HeadStartPosition;
    engine::Quat m_HeadStartRotation = engine::Quat::Identity();
    bool m_Dead = false;
};

}  // namespace Varkon
