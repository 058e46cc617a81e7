/*
 * Runs the player's death and respawn as one coroutine started by the Health listener.
 * OnEntityStart records the rest pose of camera and head; C_Death drops the held item, waits a
 * frame, switches the listed parts off and hands the view to the physics head; after the delay
 * Respawn puts it all back from the recorded pose or has the scene reloaded. m_Dead spans the
 * whole sequence and keeps a second one from starting, so it is cleared only as the last step of
 * an in-place respawn.
 */
#include "player/PlayerDeath.h"

#include <memory>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/scene/GameManager.h"
#include "framework/actors/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerVitals.h"

namespace Varkon {

void PlayerDeath::Reflect(engine::Fields<PlayerDeath>& f) {
    // The State entries are the rest pose recorded in OnEntityStart, not values for a designer to
    // fill in.
    f.Field("m_ObjectsToDisable", &PlayerDeath::m_ObjectsToDisable)
        .Field("m_BehavioursToDisable", &PlayerDeath::m_BehavioursToDisable)
        .Field("m_CollidersToDisable", &PlayerDeath::m_CollidersToDisable)
        .Field("m_Head", &PlayerDeath::m_Head)
        .Field("m_Respawn", &PlayerDeath::m_Respawn)
        .Field("m_RespawnDuration", &PlayerDeath::m_RespawnDuration).Min(0, "seconds")
        .Field("m_RestartSceneOnRespawn", &PlayerDeath::m_RestartSceneOnRespawn)
        .State("m_CameraStartParent", &PlayerDeath::m_CameraStartParent)
        .State("m_CameraStartRotation", &PlayerDeath::m_CameraStartRotation)
        .State("m_CameraStartPosition", &PlayerDeath::m_CameraStartPosition)
        .State("m_HeadStartPosition", &PlayerDeath::m_HeadStartPosition)
        .State("m_HeadStartRotation", &PlayerDeath::m_HeadStartRotation);
}

engine::Vec3 PlayerDeath::HeadForce(engine::Vec3 velocity) {
    // A speed of 8 gives a push of 4; a speed of 30 gives 15, which is cut to 10 with the
    // direction kept.
    return engine::Vec3::ClampMagnitude(velocity * 0.5f, MaxHeadForce);
}

// Looked up anew on each call and null without a player or a camera, so callers test the result.
engine::Transform* PlayerDeath::CameraTransform() {
    Varkon::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().Get() : nullptr;
    return camera ? camera->GetTransform() : nullptr;
}

void PlayerDeath::OnEntityStart() {
    Varkon::Player* player = Player();
    if (!player) {
        engine::Log::Error(this, "PlayerDeath on '{0}' has no player on its object or above it; it does nothing.",
                           GetGameObject()->GetName());
        return;
    }
    player->Health.AddChangeListener({this, &PlayerDeath::OnHealthChanged});

    // Parks the head until death: kinematic so physics does not move it, inactive so it takes no
    // part in the scene.
    if (engine::Rigidbody* head = m_Head.Get()) {
        head->SetIsKinematic(true);
        head->GetGameObject()->SetActive(false);
    } else {
        engine::Log::Warning(this, "PlayerDeath on '{0}' has no head body: the view stays in place at death.",
                             GetGameObject()->GetName());
    }
    // Local values relative to the parent are kept, so the view returns to its place on the body
    // wherever the player respawns.
    if (engine::Transform* camera = CameraTransform()) {
        m_CameraStartRotation = camera->GetLocalRotation();
        m_CameraStartPosition = camera->GetLocalPosition();
        m_CameraStartParent = camera->GetParent();
    } else {
        engine::Log::Warning(this, "PlayerDeath on '{0}': the player has no camera, so none rides the head at death.",
                             GetGameObject()->GetName());
    }
    if (engine::Rigidbody* head = m_Head.Get()) {
        m_HeadStartPosition = head->GetTransform()->GetLocalPosition();
        m_HeadStartRotation = head->GetTransform()->GetLocalRotation();
    }
}

void PlayerDeath::OnHealthChanged(const float& health) {
    // The exact comparison works because GenericVitals clamps health to 0. Further reports of 0
    // during the sequence are ignored.
    if (health != 0.0f || m_Dead) return;
    // Set before the coroutine starts, so a health change raised while it runs its first steps
    // cannot start another. If it cannot start, the flag is taken back and a later report of 0 can
    // try again.
    m_Dead = true;
    if (!StartCoroutine(C_Death()).IsValid()) m_Dead = false;
}

engine::Coroutine PlayerDeath::C_Death() {
    if (Varkon::Player* player = Player()) {
        // The shared pointer is copied out, so the item stays alive through the drop even if
        // EquippedItem is changed meanwhile.
        const std::shared_ptr<Items::Item> held = player->EquippedItem.Get();
        player->DropItem.Try(held);
    }
    // The drop happens while the listed parts are still on; they go off a frame later.
    co_await engine::Wait::NextFrame{};

    // Fetched again, since the player may be gone after the wait.
    Varkon::Player* player = Player();
    if (!player) co_return;
    SetPartsEnabled(false);
    AttachViewToHead(*player);
    // Sent once the parts are off and the view is on the head, so listeners find the death state
    // in place.
    player->Death.Send();

    // Ending here leaves m_Dead set: the player stays dead, and another report of 0 starts
    // nothing.
    if (!m_Respawn) co_return;
    co_await engine::Wait::Seconds(m_RespawnDuration);
    Respawn();
}

// Serves both directions, off at death and on at respawn. A missing entry is skipped and the rest
// are still switched.
void PlayerDeath::SetPartsEnabled(bool enabled) {
    // Missing entries are reported once per death, when the parts go off.
    const bool report = !enabled;
    for (const auto& ref : m_ObjectsToDisable) {
        if (engine::GameObject* go = ref.Get()) {
            go->SetActive(enabled);
        } else if (report) {
            engine::Log::Warning(this,
                                 "Check out PlayerDeath for missing references, an object reference was found null!");
        }
    }
    for (const auto& ref : m_BehavioursToDisable) {
        if (engine::Behaviour* behaviour = ref.Get()) {
            behaviour->SetEnabled(enabled);
        } else if (report) {
            engine::Log::Warning(this,
                                 "Check out PlayerDeath for missing references, a behaviour reference was found null!");
        }
    }
    for (const auto& ref : m_CollidersToDisable) {
        if (engine::Collider* collider = ref.Get()) {
            collider->SetEnabled(enabled);
        } else if (report) {
            engine::Log::Warning(this,
                                 "Check out PlayerDeath for missing references, a collider reference was found null!");
        }
    }
}

void PlayerDeath::AttachViewToHead(const Varkon::Player& player) {
    engine::Rigidbody* head = m_Head.Get();
    if (!head) return;
    // Passing true keeps the camera's world pose, so the view does not jump when it changes
    // parent.
    if (engine::Transform* camera = CameraTransform()) camera->SetParent(head->GetTransform(), true);
    head->GetGameObject()->SetActive(true);
    // The body has to be active and no longer kinematic before it is pushed, because a kinematic
    // body does not respond to forces.
    head->SetIsKinematic(false);
    head->AddForce(HeadForce(player.Velocity.Get()), engine::ForceMode::Force);
    // Drawn one after the other so the order of the draws is fixed: x, then y, then z.
    const float x = (engine::Random::Range(0.0f, 1.0f) - 0.5f) * HeadTorqueRange;
    const float y = (engine::Random::Range(0.0f, 1.0f) - 0.5f) * HeadTorqueRange;
    const float z = (engine::Random::Range(0.0f, 1.0f) - 0.5f) * HeadTorqueRange;
    head->AddRelativeTorque({x, y, z}, engine::ForceMode::Force);
}

void PlayerDeath::Respawn() {
    GameManager* manager = GameManager::Instance();
    // The reload replaces the in-place steps: this branch returns without touching the view,
    // health or m_Dead.
    if (m_RestartSceneOnRespawn) {
        if (manager) {
            manager->StartGame(-1);
        } else {
            engine::Log::Error(this,
                               "PlayerDeath: there is no GameManager to reload the scene; the player stays dead.");
        }
        return;
    }
    // The player is moved before the Respawn message goes out, so its listeners already see the
    // new position.
    if (manager) {
        manager->SetPlayerPosition();
    } else {
        engine::Log::Warning(this,
                             "PlayerDeath: there is no GameManager to place the player; it respawns where it died.");
    }
    RestoreViewAndHead();

    Varkon::Player* player = Player();
    if (!player) return;
    // Listeners of Respawn still read health 0: it is reset only after they ran.
    player->Respawn.Send();
    // The parts come back on before the states are stopped, so components among them are enabled
    // when the stops reach them.
    SetPartsEnabled(true);
    StopMovementStates(*player);
    // Clears input and the looked-at target left over from before the death.
    player->MoveInput.Set(engine::Vec2::Zero());
    player->RaycastInfo.Set(nullptr);
    // Written straight to Health, because an attempt through ChangeHealth is refused at health 0.
    player->Health.Set(GenericVitals::MaxHealth);
    player->Stamina.Set(PlayerVitals::MaxStamina);
    m_Dead = false;
}

void PlayerDeath::RestoreViewAndHead() {
    if (engine::Transform* camera = CameraTransform()) {
        // Passing false keeps local values, which the next two lines overwrite with the recorded
        // ones. The camera leaves the head first, so it is not under the head when that is
        // switched off.
        camera->SetParent(m_CameraStartParent.Get(), false);
        camera->SetLocalRotation(m_CameraStartRotation);
        camera->SetLocalPosition(m_CameraStartPosition);
    }
    if (engine::Rigidbody* head = m_Head.Get()) {
        // Made kinematic before the pose is reset, so physics does not carry the fall on from the
        // restored place.
        head->SetIsKinematic(true);
        head->GetTransform()->SetLocalPosition(m_HeadStartPosition);
        head->GetTransform()->SetLocalRotation(m_HeadStartRotation);
        head->GetGameObject()->SetActive(false);
    }
}

void PlayerDeath::StopMovementStates(Varkon::Player& player) {
    // Only states that are active get a stop call, so a respawn raises no stop for a state the
    // player was not in.
    if (player.OnLadder.Active()) player.OnLadder.TryStop();
    if (player.Run.Active()) player.Run.ForceStop();
    if (player.Crouch.Active()) player.Crouch.TryStop();
    if (player.Prone.Active()) player.Prone.TryStop();
    if (player.Swimming.Active()) player.Swimming.TryStop();
}

}  // namespace Varkon
