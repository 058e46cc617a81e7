/*
 * Turns one pointer's screen position into a stick deflection and moves the handle to match. A
 * press claims the pointer id, optionally floats the background under it, and then Follow does the
 * steering for drag events and for the poll in OnUpdate. Follow keeps the unclamped offset in
 * m_Raw and the usable result in m_Direction. Reset ends the hold on release, on disable or when
 * the pointer is no longer reported as pressed.
 */
#include "engine/canvas/Joystick.h"

#include <cmath>

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

void Joystick::Reflect(Fields<Joystick>& f) {
    f.Field("m_Handle", &Joystick::m_Handle)
        .Field("m_Background", &Joystick::m_Background)
        .Field("m_HandleRange", &Joystick::m_HandleRange).Min(0)
        .Field("m_DeadZone", &Joystick::m_DeadZone)
        .Field("m_Floating", &Joystick::m_Floating);
}

// An offset 1.3 half-sizes long gives 0.3.
float Joystick::PastRim() const { return std::fmax(m_Raw.Magnitude() - 1.0f, 0.0f); }

RectTransform* Joystick::Background() const {
    if (RectTransform* background = m_Background.Get()) return background;
    return GetComponent<RectTransform>();
}

Vec2 Joystick::Deflection(Vec2 raw, float deadZone) {
    float length = raw.Magnitude();
    if (length > 1.0f) raw = raw / length, length = 1.0f;
    // The cap below 1 keeps the divisor 1 - dead above zero.
    const float dead = Mathf::Clamp(deadZone, 0.0f, 0.999f);
    if (length <= dead || length <= 0.0f) return Vec2::Zero();
    // Rescales the length while keeping the direction: with a dead zone of 0.1, a length of 0.55
    // becomes 0.45 / 0.9 = 0.5. The clamp after it catches rounding slightly past 1.
    const Vec2 out = raw * ((length - dead) / (1.0f - dead) / length);
    return {Mathf::Clamp(out.x, -1.0f, 1.0f), Mathf::Clamp(out.y, -1.0f, 1.0f)};
}

// Moves the background's centre under the press, through its parent's frame (where the anchored
// position lives). The layout catches up next frame, so until then the press point stands for the
// centre.
void Joystick::Float(Vec2 screen) {
    RectTransform* background = Background();
    const Transform* parent = background ? background->GetTransform()->GetParent() : nullptr;
    const RectTransform* frame = parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    // Without a parent rectangle the background stays put, m_Floated stays false, and the stick
    // steers from its resting centre.
    if (!frame) return;
    const Vec2 centre = background->LocalToScreen().Apply(background->GetRect().Center());
    Vec2 target, from;
    if (!frame->ScreenToLocal(screen, target) || !frame->ScreenToLocal(centre, from)) return;
    // Saved before the move, because Reset puts this value back. OnPointerDown ignores further
    // presses during a hold, so a floated position is not saved as the resting one.
    m_RestPosition = background->GetAnchoredPosition();
    background->SetAnchoredPosition(m_RestPosition + (target - from));
    m_FloatCentre = screen;
    m_Floated = true;
}

// In the background's own frame; floated, from the press point (only the layout's move is stale).
bool Joystick::OffsetFromCentre(const RectTransform& background, Vec2 screen, Vec2& offset) const {
    if (m_Floated) {
        UiMatrix inverse;
        if (!background.LocalToScreen().Inverse(inverse)) return false;
        // A difference of two screen points needs just the matrix's rotation and scale, which the
        // float does not change.
        offset = inverse.ApplyVector(screen - m_FloatCentre);
        return true;
    }
    Vec2 local;
    if (!background.ScreenToLocal(screen, local)) return false;
    offset = local - background.GetRect().Center();
    return true;
}

void Joystick::Follow(Vec2 screen) {
    const RectTransform* background = Background();
    if (!background) return;
    Vec2 fromCentre;
    if (!OffsetFromCentre(*background, screen, fromCentre)) return;
    const Vec2 half = background->GetRect().Size() * 0.5f;
    // Written as negated comparisons so that NaN sizes are turned away along with zero and
    // negative ones, before the division.
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) return;
    Vec2 raw(fromCentre.x / half.x, fromCentre.y / half.y);
    // Stored before the length is limited, since PastRim needs the excess. With a half-size of 100
    // and an offset of (150, 0), m_Raw is (1.5, 0) while the direction is (1, 0).
    m_Raw = raw;
    if (raw.SqrMagnitude() > 1.0f) raw = raw.Normalized();
    m_Direction = Deflection(raw, m_DeadZone);
    // Uses the offset without the dead zone, so the handle already moves while the direction still
    // reads zero.
    if (RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition(Vec2::Scale(raw, half) * m_HandleRange);
}

void Joystick::Reset() {
    m_PointerId = kNoPointer;
    m_Direction = Vec2::Zero();
    m_Raw = Vec2::Zero();
    if (RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition(Vec2::Zero());
    // OnDisable also gets here without a hold; a background that was not floated must keep its
    // anchored position.
    if (!m_Floated) return;
    m_Floated = false;
    if (RectTransform* background = Background()) background->SetAnchoredPosition(m_RestPosition);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (IsHeld()) return;
    m_PointerId = data.pointerId;
    // Has to come before Follow, which then measures from the press point and starts at zero
    // deflection.
    if (m_Floating) Float(data.position);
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
    if (events && events->IsPointerPressed(m_PointerId) && events->GetPointerPosition(m_PointerId, position)) {
        Follow(position);
    } else {
        // Covers a pointer that ended without an up event reaching this component; otherwise the
        // stick would stay deflected and refuse new presses.
        Reset();
    }
}

void Joystick::OnDisable() { Reset(); }

}  // namespace engine
