/*
 * Runs one fade at a time on a canvas group, towards 0 at death and 1 at respawn. Subscribing
 * happens at start, or at an attachment after start, and both go through Subscribe, which holds on
 * to one player at a time. The event handlers call FadeTo, which replaces the running coroutine
 * with a new one.
 */
#include "ui/UI_PlayerDeath.h"

#include <cmath>

#include "engine/canvas/CanvasGroup.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "framework/actors/Player.h"

namespace Varkon::UserInterface {

void UI_PlayerDeath::Reflect(engine::Fields<UI_PlayerDeath>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_CanvasGroup", &UI_PlayerDeath::m_CanvasGroup)
        .Field("m_FadeSpeed", &UI_PlayerDeath::m_FadeSpeed);
}

void UI_PlayerDeath::SetCanvasGroup(engine::CanvasGroup* group) { m_CanvasGroup = group; }

void UI_PlayerDeath::OnStart() {
    // Only reported: the subscriptions are still made, and FadeTo looks at the group again at each
    // event.
    if (!m_CanvasGroup.IsAlive()) {
        engine::Log::Error(this, "UI_PlayerDeath on '{0}' has no canvas group; the display will not fade at death.",
                           GetName());
    }
    Subscribe(Player());
}

void UI_PlayerDeath::OnPostAttachment() {
    // Before the first frame the start hook subscribes.
    if (IsStarted()) Subscribe(Player());
}

void UI_PlayerDeath::OnDestroy() { Unsubscribe(); }

void UI_PlayerDeath::Subscribe(Varkon::Player* player) {
    // The same living player is left alone, so calling this from both hooks does not add the
    // listeners twice. A null player goes on to drop the old subscriptions.
    if (player && m_SubscribedPlayer.Get() == player) return;
    Unsubscribe();
    if (!player) return;
    player->Death.AddListener({this, &UI_PlayerDeath::OnPlayerDeath});
    player->Respawn.AddListener({this, &UI_PlayerDeath::OnPlayerRespawn});
    m_SubscribedPlayer = player;
}

void UI_PlayerDeath::Unsubscribe() {
    if (Varkon::Player* player = m_SubscribedPlayer.Get()) {
        player->Death.RemoveListener({this, &UI_PlayerDeath::OnPlayerDeath});
        player->Respawn.RemoveListener({this, &UI_PlayerDeath::OnPlayerRespawn});
    }
    m_SubscribedPlayer = nullptr;
}

void UI_PlayerDeath::OnPlayerDeath() { FadeTo(0.0f); }
void UI_PlayerDeath::OnPlayerRespawn() { FadeTo(1.0f); }

void UI_PlayerDeath::FadeTo(float alpha) {
    // The old fade must end first, or a respawn during the death fade would leave two coroutines
    // pulling the alpha in opposite directions.
    StopCoroutine(m_CanvasFader);
    m_CanvasFader = {};
    if (!m_CanvasGroup.IsAlive()) return;
    m_CanvasFader = StartCoroutine(C_FadeCanvas(alpha));
}

engine::Coroutine UI_PlayerDeath::C_FadeCanvas(float targetAlpha) {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    while (group && std::fabs(group->m_Alpha - targetAlpha) > 0.001f) {
        // Each frame covers a share of the remaining distance, so the fade slows towards its end.
        // At speed 1 and 0.02 s frames, alpha goes 1, 0.98, 0.9604. The clamp keeps a long frame
        // from overshooting.
        group->m_Alpha = engine::Mathf::Lerp(group->m_Alpha, targetAlpha,
                                             engine::Mathf::Clamp01(m_FadeSpeed * engine::Time::deltaTime()));
        co_await engine::Wait::NextFrame{};
        // Fetched again because the group may have been destroyed during the wait; null ends the
        // loop.
        group = m_CanvasGroup.Get();
    }
}

}  // namespace Varkon::UserInterface
