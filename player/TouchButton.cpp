/*
 * Turns pointer events into press, hold, tap and release events for one finger at a time.
 * OnPointerDown records the finger and the time, OnUpdate watches for the hold, and both a lift
 * and a disable end in Release.
 */
#include "player/TouchButton.h"

#include "engine/canvas/Image.h"
#include "engine/content/Reflection.h"
#include "engine/core/Time.h"

void TouchButton::Reflect(engine::Fields<TouchButton>& f) {
    f.Field("m_Image", &TouchButton::m_Image)
        .Path("m_Sprite", &TouchButton::m_Sprite)
        .Path("m_PressedSprite", &TouchButton::m_PressedSprite)
        .Field("m_HoldTime", &TouchButton::m_HoldTime).Min(0, "seconds")
        .Field("m_OnPress", &TouchButton::m_OnPress)
        .Field("m_OnRelease", &TouchButton::m_OnRelease)
        .Field("m_OnTap", &TouchButton::m_OnTap)
        .Field("m_OnHold", &TouchButton::m_OnHold);
}

void TouchButton::Show(const std::string& sprite) const {
    engine::Image* image = m_Image.Get();
    if (image && !sprite.empty() && image->GetSprite() != sprite) image->SetSprite(sprite);
}

void TouchButton::OnPointerDown(const engine::PointerEventData& data) {
    if (IsPressed()) return;
    m_PointerId = data.pointerId;
    m_PressTime = engine::Time::unscaledTime();
    m_Held = false;
    Show(m_PressedSprite);
    m_OnPress.Invoke();
}

void TouchButton::OnPointerUp(const engine::PointerEventData& data) {
    // Another finger's lift is ignored, and a press already reported as a hold does not end in a
    // tap.
    if (data.pointerId == m_PointerId) Release(!m_Held);
}

void TouchButton::Release(bool tap) {
    // Cleared before the events, so handlers see the button as free and one that disables it does
    // not cause a second release.
    m_PointerId = kNoPointer;
    Show(m_Sprite);
    m_OnRelease.Invoke();
    if (tap) m_OnTap.Invoke();
}

void TouchButton::OnUpdate() {
    if (!IsPressed() || m_Held || !(m_HoldTime > 0.0f)) return;
    if (engine::Time::unscaledTime() - m_PressTime < m_HoldTime) return;
    m_Held = true;
    m_OnHold.Invoke();
}

void TouchButton::OnDisable() {
    if (IsPressed()) Release(false);
}
