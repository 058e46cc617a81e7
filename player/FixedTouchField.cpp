/*
 * Turns pointer enter and exit events into a per-frame drag distance. The events record which
 * pointer is followed and where it was; OnUpdate then takes TouchDist as the difference to
 * PointerOld and moves PointerOld forward. An exit is parked in m_ExitPending so that the next
 * OnUpdate still counts the last stretch.
 */
#include "player/FixedTouchField.h"

#include "engine/content/Reflection.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Vec2;

void FixedTouchField::Reflect(engine::Fields<FixedTouchField>& f) {
    f.State("TouchDist", &FixedTouchField::TouchDist)
        .State("PointerOld", &FixedTouchField::PointerOld)
        .State("PointerId", &FixedTouchField::PointerId)
        .State("Pressed", &FixedTouchField::Pressed);
}

void FixedTouchField::OnPointerEnter(const engine::PointerEventData& data) {
    // A finger holding the area keeps it; a finger may take it from a merely hovering mouse.
    if (Pressed && data.pointerId != PointerId && (PointerId >= 0 || data.pointerId < 0)) return;
    Pressed = true;
    PointerId = data.pointerId;
    // Starting from the entry point makes the first drag count from there, not from where an
    // earlier pointer left off.
    PointerOld = data.position;
    m_ExitPending = false;
}

void FixedTouchField::OnPointerExit(const engine::PointerEventData& data) {
    if (!Pressed || data.pointerId != PointerId) return;
    Pressed = false;
    m_ExitPending = true;
    m_ExitPosition = data.position;
}

void FixedTouchField::OnDisable() {
    Pressed = false;
    m_ExitPending = false;
    TouchDist = Vec2::Zero();
}

bool FixedTouchField::MouseDrags() const {
    // Mouse pointers have negative ids that map to buttons: -1 gives button 0, -2 gives button 1.
    return !Input::IsMouseCaptured() && Input::GetMouseButton(-1 - PointerId);
}

bool FixedTouchField::ReadPointer(Vec2& position) const {
    if (PointerId < 0) {
        const engine::Vec3 mouse = Input::mousePosition();
        position = {mouse.x, mouse.y};
        return true;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        if (touch.fingerId != PointerId) continue;
        position = touch.position;
        return true;
    }
    return false;
}

void FixedTouchField::OnUpdate() {
    if (m_ExitPending) {
        m_ExitPending = false;
        TouchDist = (PointerId >= 0 || MouseDrags()) ? m_ExitPosition - PointerOld : Vec2::Zero();
        PointerOld = m_ExitPosition;
        return;
    }
    Vec2 position;
    if (!Pressed) {
        TouchDist = Vec2::Zero();
        return;
    }
    if (!ReadPointer(position)) {
        // The finger went without leaving the area (a cancelled touch): it drags nothing more.
        Pressed = false;
        TouchDist = Vec2::Zero();
        return;
    }
    TouchDist = (PointerId >= 0 || MouseDrags()) ? position - PointerOld : Vec2::Zero();
    // Stored even while the mouse is not dragging, so that pressing its button later does not
    // count the whole hover path as one jump.
    PointerOld = position;
}
