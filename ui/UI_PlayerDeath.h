#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "ui/UserInterfaceBehaviour.h"

namespace engine {
class CanvasGroup;
}

namespace Varkon::UserInterface {

// Fades the heads-up display out when the player dies and back in when it respawns, through the
// display's canvas group.
class UI_PlayerDeath : public UserInterfaceBehaviour {
public:
    static void Reflect(engine::Fields<UI_PlayerDeath>& f);

    // A later attachment to another player moves the subscriptions to it.
    void OnPostAttachment() override;

    void SetCanvasGroup(engine::CanvasGroup* group);
    bool IsFading() const { return engine::CoroutineScheduler::IsRunning(m_CanvasFader); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Subscribe(Varkon::Player* player);
    void Unsubscribe();
    void OnPlayerDeath();
    void OnPlayerRespawn();
    void FadeTo(float alpha);
    engine::Coroutine C_FadeCanvas(float targetAlpha);

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    float m_FadeSpeed = 1.0f;
    engine::CoroutineHandle m_CanvasFader;
    engine::Ref<Varkon::Player> m_SubscribedPlayer;
};

}  // namespace Varkon::UserInterface
