/*
 * Switches a panel between shown and hidden, keeping the animator, the canvas group's raycast
 * blocking and the visibility flag in step. OnCreate passes the speeds to the animator first, then
 * either shows the panel through TryShow or puts it in its hidden state without a sound. Animator,
 * canvas group and show clip are optional: where one is missing, its step is skipped and the rest
 * goes on.
 */
#include "ui/Panel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/content/Reflection.h"
#include "engine/core/Application.h"
#include "engine/render/Animator.h"
#include "framework/effects/AudioUtils.h"

namespace Varkon::UserInterface {

void Panel::Reflect(engine::Fields<Panel>& f) {
    f.Field("m_ShowOnAwake", &Panel::m_ShowOnAwake)
        .Field("m_CanvasGroup", &Panel::m_CanvasGroup)
        .Field("m_Animator", &Panel::m_Animator)
        .Field("m_DefaultSpeed", &Panel::m_DefaultSpeed)
        .Field("m_ShowSpeed", &Panel::m_ShowSpeed)
        .Field("m_HideSpeed", &Panel::m_HideSpeed)
        .Field("m_RefreshSpeed", &Panel::m_RefreshSpeed)
        .Field("m_ShowSound", &Panel::m_ShowSound)
        .Field("m_ShowAudio", &Panel::m_ShowAudio)
        .Field("m_ShowSoundVolume", &Panel::m_ShowSoundVolume).Range(0, 1);
}

void Panel::OnCreate() {
    ApplyAnimationSpeeds();
    if (m_ShowOnAwake) {
        TryShow(true);
    } else {
        TryEnableDefaultMode();
    }
}

void Panel::ApplyAnimationSpeeds() {
    engine::Animator* animator = m_Animator.Get();
    if (!engine::Application::IsPlaying() || !animator) return;
    animator->SetFloat("Default Speed", m_DefaultSpeed);
    animator->SetFloat("Show Speed", m_ShowSpeed);
    animator->SetFloat("Hide Speed", m_HideSpeed);
    animator->SetFloat("Refresh Speed", m_RefreshSpeed);
}

void Panel::TryShow(bool show) {
    // A repeated request changes nothing: no trigger, message or sound.
    if (m_IsVisible == show) return;
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(show ? "Show" : "Hide");
    SetIsInteractable(show);
    m_IsVisible = show;
    // Sent after both flags are set, so listeners that query the panel see its new state.
    VisibilityChanged.Send(show);
    // The sound player marks every change, hiding included; the extra clip only greets a showing.
    m_ShowAudio.Play2D(ItemSelection::Method::RandomExcludeLast, 1.0f);
    if (!show || !m_ShowSound.IsAlive()) return;
    if (AudioUtils* audio = AudioUtils::Instance()) audio->Play2D(m_ShowSound.Get(), m_ShowSoundVolume);
}

// Doesn't look at visibility; false means just that there is no animator.
bool Panel::TryRefresh() {
    engine::Animator* animator = m_Animator.Get();
    if (!animator) return false;
    animator->SetTrigger("Refresh");
    return true;
}

// Unlike TryShow(false), this forces the hidden state whatever the flag says, without a
// VisibilityChanged message or a sound.
bool Panel::TryEnableDefaultMode() {
    if (engine::Animator* animator = m_Animator.Get()) animator->Play("Hide", 0, 1.0f);
    SetIsInteractable(false);
    m_IsVisible = false;
    return true;
}

void Panel::SetIsInteractable(bool isInteractable) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->m_BlocksRaycasts = isInteractable;
    // Set even without a canvas group, so the flag follows the request rather than the group.
    m_IsInteractable = isInteractable;
}

void Panel::SetAnimator(engine::Animator* animator) { m_Animator = animator; }
void Panel::SetCanvasGroup(engine::CanvasGroup* canvasGroup) { m_CanvasGroup = canvasGroup; }
void Panel::SetShowSound(engine::AudioClip* clip) { m_ShowSound = clip; }

}  // namespace Varkon::UserInterface
