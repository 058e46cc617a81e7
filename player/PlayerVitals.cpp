/*
 * Runs the player's stamina on top of the health handling in EntityVitals. OnCreate finds the
 * player and hooks up the listeners, OnUpdate drains or regenerates, and jumps take a fixed cost.
 * The value itself lives on the player, so a drop made elsewhere also reaches OnStaminaChanged and
 * moves the time that OnUpdate checks before regenerating.
 */
#include "player/PlayerVitals.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "framework/actors/Player.h"

namespace Varkon {

void PlayerVitals::Reflect(engine::Fields<PlayerVitals>& f) {
    f.Base<EntityVitals>()
        .Field("m_StaminaStat", &PlayerVitals::m_StaminaStat)
        .State("m_NextAllowedStaminaRegen", &PlayerVitals::m_NextAllowedStaminaRegen);
}

// A NaN or infinite value becomes full stamina instead of spreading through later sums; 5 left
// minus a jump's 10 gives 0, not -5.
float PlayerVitals::ClampStamina(float stamina) {
    return std::isfinite(stamina) ? engine::Mathf::Clamp(stamina, 0.0f, MaxStamina) : MaxStamina;
}

void PlayerVitals::OnCreate() {
    EntityVitals::OnCreate();
    Varkon::Player* player = detail::FindActor(*this, m_Player);
    if (!player) {
        engine::Log::Error(this,
                           "PlayerVitals on '{0}' has no player on its object or above it; stamina stays as it is.",
                           GetGameObject()->GetName());
        return;
    }
    // Set before the change listener is added, so a low starting value does not count as a drop
    // and start a pause.
    player->Stamina.Set(ClampStamina(m_StaminaStat.InitialValue));
    player->Stamina.AddChangeListener({this, &PlayerVitals::OnStaminaChanged});
    player->Jump.AddStartListener({this, &PlayerVitals::OnJumpStart});
}

void PlayerVitals::OnUpdate() {
    EntityVitals::OnUpdate();
    Varkon::Player* player = m_Player.Get();
    if (!player) return;
    const float dt = engine::Time::deltaTime();
    const float stamina = player->Stamina.Get();
    if (player->Run.Active()) {
        player->Stamina.Set(ClampStamina(stamina - m_StaminaStat.DepletionSpeed * dt));
    } else if (engine::Time::time() > m_NextAllowedStaminaRegen) {
        player->Stamina.Set(ClampStamina(stamina + m_StaminaStat.RegenSpeed * dt));
    }
}

// Any drop pauses regeneration, whoever caused it (running, jumping, equipment costs).
void PlayerVitals::OnStaminaChanged(const float& stamina) {
    const Varkon::Player* player = m_Player.Get();
    if (player && player->Stamina.PrevVal() > stamina) {
        // With the default pause of 3, a drop at time 20 holds regeneration back until the time is
        // past 23.
        m_NextAllowedStaminaRegen = engine::Time::time() + m_StaminaStat.RegenPause;
    }
}

void PlayerVitals::OnJumpStart() {
    if (Varkon::Player* player = m_Player.Get()) {
        player->Stamina.Set(ClampStamina(player->Stamina.Get() - m_StaminaStat.JumpStaminaTake));
    }
}

}  // namespace Varkon
