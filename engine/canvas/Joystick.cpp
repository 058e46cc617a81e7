/*
 * Turns one pointer's position into a stick direction. A press claims the pointer, then drag
 * events and the per-frame update both feed Follow, which sets the direction and moves the handle.
 * Lifting, losing the pointer or disabling the component ends in Reset, which frees the stick for
 * another pointer.
 */
#include "engine/canvas/Joystick.h"

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Mathf.h"

namespace engine {

void Joystick::Reflect(Fields<Joystick>& f) {
    f.Field("m_Handle", &Joystick::m_Handle)
        .Field("m_HandleRange", &Joystick::m_HandleRange)
        .Field("m_DeadZone", &Joystick::m_DeadZone);
}

Vec2 Joystick::Deflection(Vec2 raw, float deadZone) {
    float length = raw.Magnitude();
    if (length > 1.0f) raw = raw / length, length = 1.0f;
    // The upper limit keeps 1 - dead above zero for the division below.
    const float dead = Mathf::Clamp(deadZone, 0.0f, 0.999f);
    if (length <= dead || length <= 0.0f) return Vec2::Zero();
    // Rescales the length and keeps the direction: with a dead zone of 0.1, a raw (0.55, 0)
    // becomes 0.45 / 0.9 = 0.5.
    const Vec2 out = raw * ((length - dead) / (1.0f - dead) / length);
    return {Mathf::Clamp(out.x, -1.0f, 1.0f), Mathf::Clamp(out.y, -1.0f, 1.0f)};
}

void Joystick::Follow(Vec2 screen) {
    const RectTransform* background = GetComponent<RectTransform>();
    if (!background) return;
    Vec2 local;
    // Without a usable inverse transform the last direction and handle position stay.
    if (!background->ScreenToLocal(screen, local)) return;
    const Rect r = background->GetRect();
    const Vec2 half = r.Size() * 0.5f;
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) return;
    const Vec2 fromCentre = local - r.Center();
    // Each axis is divided by its own half-size, so on a background that is not square the rim is
    // an ellipse.
    Vec2 raw(fromCentre.x / half.x, fromCentre.y / half.y);
    if (raw.SqrMagnitude() > 1.0f) raw = raw.Normalized();
    m_Direction = Deflection(raw, m_DeadZone);
    // Uses raw rather than m_Direction, so the handle also moves inside the dead zone: with
    // half-size 100 and range 1, a raw 0.05 shifts it by 5 while the direction may read 0.
    if (RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition(Vec2::Scale(raw, half) * m_HandleRange);
}

void Joystick::Reset() {
    m_PointerId = kNoPointer;
    m_Direction = Vec2::Zero();
    if (RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition(Vec2::Zero());
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (IsHeld()) return;
    m_PointerId = data.pointerId;
    Follow(data.position);
}

void Joystick::OnBeginDrag(const PointerEventData& data) {
    if (data.pointerId == m_PointerId) Follow(data.position);
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == m_PointerId) Follow(data.position);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == m_PointerId) Reset();
}

void Joystick::OnUpdate() {
    // Follows the pointer before a drag begins, too (small moves below the drag threshold).
    if (!IsHeld()) return;
    const EventSystem* events = EventSystem::current();
    Vec2 position;
    // Polling ends the hold even when no pointer-up event reaches this component.
    if (events && events->IsPointerPressed(m_PointerId) && events->GetPointerPosition(m_PointerId, position)) {
        Follow(position);
    } else {
        Reset();
    }
}

void Joystick::OnDisable() { Reset(); }

}  // namespace engine
