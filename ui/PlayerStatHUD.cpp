/*
 * Shows one player value as a coloured fill, with a delayed trail for big drops and a looping
 * background colour. TryInitialize subscribes to the value, and from then on OnValueChange sets
 * the bar at each change and arms the trail. UpdateHUD does the time-driven part, so it has to be
 * called every frame for the trail to shrink. The two paths meet in m_FastChangeBarActive and
 * m_NextTimeRestoreFastChangeBar: the change handler sets them and the frame update reads them.
 */
#include "ui/PlayerStatHUD.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Varkon::UserInterface {

// Only designer settings are listed; the attached value, the listener, the pulse position and the
// trail's timer are run-time state and stay out of content.
void PlayerStatHUD::Reflect(engine::Fields<PlayerStatHUD>& f) {
    f.Field("m_StatBar", &PlayerStatHUD::m_StatBar)
        .Field("m_StatBarBG", &PlayerStatHUD::m_StatBarBG)
        .Field("m_StatColorOverTime", &PlayerStatHUD::m_StatColorOverTime)
        .Field("m_FastChangeBarEnabled", &PlayerStatHUD::m_FastChangeBarEnabled)
        .Field("m_FastChangeThreshold", &PlayerStatHUD::m_FastChangeThreshold)
        .Field("m_FastChangeBarStay", &PlayerStatHUD::m_FastChangeBarStay)
        .Field("m_FastChangeBarSpeed", &PlayerStatHUD::m_FastChangeBarSpeed)
        .Field("m_FastChangeBar", &PlayerStatHUD::m_FastChangeBar)
        .Field("m_AnimateStatBarBG", &PlayerStatHUD::m_AnimateStatBarBG)
        .Field("m_StatBGAnimSpeed", &PlayerStatHUD::m_StatBGAnimSpeed)
        .Field("m_StatBGColorOverTime", &PlayerStatHUD::m_StatBGColorOverTime);
}

void PlayerStatHUD::SetStatBar(engine::Image* bar) { m_StatBar = bar; }
void PlayerStatHUD::SetStatBarBG(engine::Image* background) { m_StatBarBG = background; }
void PlayerStatHUD::SetFastChangeBar(engine::Image* trail) { m_FastChangeBar = trail; }

bool PlayerStatHUD::TryInitialize(Value<float>& eventValue, const engine::Object* owner) {
    if (!m_StatBar.IsAlive()) {
        engine::Log::Warning("Player Vitals GUI doesn't have all of the stat images assigned");
        return false;
    }
    // Has to come before the two assignments below, because removing the old listener needs both
    // the old pointer and the old m_Listener.
    Detach();
    m_AttachedStatValue = &eventValue;
    m_Listener = Value<float>::Listener(owner, [this](const float& value) { OnValueChange(value); });
    eventValue.AddChangeListener(m_Listener);
    // Shows the current value without waiting for a change. The pointer must already be set, since
    // OnValueChange returns while it is null.
    OnValueChange(eventValue.Get());
    return true;
}

void PlayerStatHUD::Detach() {
    if (m_AttachedStatValue) m_AttachedStatValue->RemoveChangeListener(m_Listener);
    m_AttachedStatValue = nullptr;
}

void PlayerStatHUD::OnValueChange(const float& value) {
    engine::Image* bar = m_StatBar.Get();
    if (!bar || !m_AttachedStatValue) return;
    // The value is taken as 0 to 100 and is not clamped here: 75 fills the bar to 0.75 and samples
    // the gradient at 0.75.
    const float fill = value / 100.0f;
    bar->SetFillAmount(fill);
    bar->SetColor(m_StatColorOverTime.Evaluate(fill));

    engine::Image* trail = m_FastChangeBar.Get();
    if (!m_FastChangeBarEnabled || !trail) return;
    // Compared in stat points: in fractions of 100 a drop of exactly the threshold rounds above it.
    const float previous = m_AttachedStatValue->PrevVal();
    // Only losses count, as a gain makes the difference negative. With a threshold of 15, a fall
    // from 80 to 60 puts the trail at 0.8 behind a bar at 0.6, while 80 to 65 leaves it alone.
    // Another large loss restarts the wait.
    if (previous - value > m_FastChangeThreshold) {
        trail->SetFillAmount(previous / 100.0f);
        m_FastChangeBarActive = true;
        m_NextTimeRestoreFastChangeBar = engine::Time::time() + m_FastChangeBarStay;
    }
}

void PlayerStatHUD::UpdateHUD() {
    // The negated comparison also returns for a NaN value, which a plain >= 100 test would let
    // through.
    if (!m_AttachedStatValue || !(m_AttachedStatValue->Get() < 100.0f)) return;
    if (m_AnimateStatBarBG) AnimateBackground();
    if (m_FastChangeBarActive && engine::Time::time() > m_NextTimeRestoreFastChangeBar) ShrinkFastChangeBar();
}

void PlayerStatHUD::AnimateBackground() {
    // The step is per call, not per second: a speed of 0.1 moves the position by 0.001, so one
    // cycle takes roughly 990 calls before it wraps to 0.
    m_CurrentAnimStatus = engine::Mathf::MoveTowards(m_CurrentAnimStatus, 1.0f, m_StatBGAnimSpeed / 100.0f);
    if (std::fabs(1.0f - m_CurrentAnimStatus) < 0.01f) m_CurrentAnimStatus = 0.0f;
    if (engine::Image* background = m_StatBarBG.Get()) {
        background->SetColor(m_StatBGColorOverTime.Evaluate(m_CurrentAnimStatus));
    }
}

// The trail shrinks towards empty; once below the bar it is hidden behind it.
void PlayerStatHUD::ShrinkFastChangeBar() {
    engine::Image* trail = m_FastChangeBar.Get();
    engine::Image* bar = m_StatBar.Get();
    if (!trail || !bar) {
        m_FastChangeBarActive = false;
        return;
    }
    trail->SetFillAmount(engine::Mathf::MoveTowards(trail->GetFillAmount(), 0.0f, m_FastChangeBarSpeed / 100.0f));
    if (std::fabs(trail->GetFillAmount() - bar->GetFillAmount()) < engine::Mathf::Epsilon) {
        m_FastChangeBarActive = false;
    }
}

}  // namespace Varkon::UserInterface
