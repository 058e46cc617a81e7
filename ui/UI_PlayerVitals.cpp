/*
 * Binds two bars to the player's health and stamina and refreshes the bound ones every frame. The
 * list holds pointers to this object's own members, so it owns nothing. DetachAll is the single
 * way back to the unbound state, used before a new attachment, when the player vanishes and at
 * destruction.
 */
#include "ui/UI_PlayerVitals.h"

#include "engine/content/Reflection.h"
#include "framework/actors/Player.h"

namespace Varkon::UserInterface {

void UI_PlayerVitals::Reflect(engine::Fields<UI_PlayerVitals>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_HealthHUD", &UI_PlayerVitals::m_HealthHUD)
        .Field("m_StaminaHUD", &UI_PlayerVitals::m_StaminaHUD);
}

void UI_PlayerVitals::OnAttachment() {
    DetachAll();
    Varkon::Player* player = Player();
    if (!player) return;
    m_AttachedPlayer = player;
    m_PlayerVitalSettings.reserve(2);
    // A bar that fails to initialise stays out of the list, so OnUpdate never touches it.
    if (m_HealthHUD.TryInitialize(player->Health, this)) m_PlayerVitalSettings.push_back(&m_HealthHUD);
    if (m_StaminaHUD.TryInitialize(player->Stamina, this)) m_PlayerVitalSettings.push_back(&m_StaminaHUD);
}

void UI_PlayerVitals::OnUpdate() {
    if (m_PlayerVitalSettings.empty()) return;
    // The bars point into the player: once it is gone there is nothing to read.
    if (!m_AttachedPlayer.IsAlive()) {
        DetachAll();
        return;
    }
    for (PlayerStatHUD* hud : m_PlayerVitalSettings) hud->UpdateHUD();
}

void UI_PlayerVitals::OnDestroy() { DetachAll(); }

void UI_PlayerVitals::DetachAll() {
    const bool playerAlive = m_AttachedPlayer.IsAlive();
    // Goes over both members and not the list, so a bar that failed to attach is reset too. With
    // the player gone, the values went with it, hence the separate call.
    for (PlayerStatHUD* hud : {&m_HealthHUD, &m_StaminaHUD}) {
        if (playerAlive) {
            hud->Detach();
        } else {
            hud->ForgetValue();
        }
    }
    m_PlayerVitalSettings.clear();
    m_AttachedPlayer = nullptr;
}

}  // namespace Varkon::UserInterface
