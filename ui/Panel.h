#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/events/Message.h"
#include "framework/effects/SoundPlayer.h"

namespace engine {
class Animator;
class AudioClip;
class CanvasGroup;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// A part of the display that is shown, hidden and refreshed through its animator's triggers
// ("Show", "Hide", "Refresh"). Visible panels take touches, hidden ones do not. Animator and
// canvas group are optional; without them the panel still changes visibility, reports it and
// plays its sound.
//
// Panels that must move while the game is paused (the pause menu) get an animator on unscaled
// time in their content; the panel itself does not choose.
class Panel final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Panel>& f);

    // The new visibility, on every change TryShow makes.
    Message<bool> VisibilityChanged;

    bool IsVisible() const { return m_IsVisible; }
    bool IsInteractable() const { return m_IsInteractable; }

    // Shows or hides with animation and sound; nothing when the panel already is so.
    void TryShow(bool show);
    // Fires "Refresh"; false without an animator.
    bool TryRefresh();
    // Jumps to the hidden resting state (the end of "Hide"), silently and without a message.
    bool TryEnableDefaultMode();
    void SetIsInteractable(bool isInteractable);

    // Set-up from code (content sets the fields).
    void SetAnimator(engine::Animator* animator);
    void SetCanvasGroup(engine::CanvasGroup* canvasGroup);
    void SetShowSound(engine::AudioClip* clip);
    void SetShowOnAwake(bool show) { m_ShowOnAwake = show; }
    SoundPlayer& ShowAudio() { return m_ShowAudio; }

protected:
    void OnCreate() override;

private:
    void ApplyAnimationSpeeds();

    bool m_IsVisible = false;
    bool m_IsInteractable = false;

    bool m_ShowOnAwake = false;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Animator> m_Animator;
    float m_DefaultSpeed = 1.0f;
    float m_ShowSpeed = 1.0f;
    float m_HideSpeed = 1.0f;
    float m_RefreshSpeed = 1.0f;
    engine::Ref<engine::AudioClip> m_ShowSound;
    SoundPlayer m_ShowAudio;
    float m_ShowSoundVolume = 0.5f;
};

}  // namespace Varkon::UserInterface
