/*
 * Measures how far the pointer on the look area moves between updates. The enter and exit handlers
 * only record the pointer and its position; OnUpdate does the measuring, publishes TouchDist and
 * moves PointerOld forward. One pointer is followed at a time: a negative id means the mouse, and
 * zero or above means a finger looked up in the touch list.
 */
#include "player/FixedTouchField.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/content/Reflection.h"
#include "engine/core/Screen.h"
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
    PointerOld = data.position;
    // A pointer that left and came back before the update starts afresh; a pending exit would be
    // measured against the new PointerOld.
    m_ExitPending = false;
}

void FixedTouchField::OnPointerExit(const engine::PointerEventData& data) {
    if (!Pressed || data.pointerId != PointerId) return;
    Pressed = false;
    // PointerId is kept, because OnUpdate still needs it to tell a finger from the mouse for the
    // last move.
    m_ExitPending = true;
    m_ExitPosition = data.position;
}

void FixedTouchField::OnDisable() {
    Pressed = false;
    m_ExitPending = false;
    TouchDist = Vec2::Zero();
}

bool FixedTouchField::MouseDrags() const {
    // Maps pointer ids -1, -2 and -3 to mouse buttons 0, 1 and 2. A finger's id would give a
    // negative button, so callers test for fingers first.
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

// With a reference width of 1920 on a 1280-pixel screen the factor is 1.5, so a 100-pixel drag
// reports 150. The search for a scaler runs once, even if it finds none.
float FixedTouchField::ReferenceScale() {
    if (!m_ScalerSought) {
        m_Scaler = GetComponentInParent<engine::CanvasScaler>(true);
        m_ScalerSought = true;
    }
    const engine::CanvasScaler* scaler = m_Scaler.Get();
    if (!scaler) return 1.0f;
    if (scaler->m_UiScaleMode == engine::ScaleMode::ConstantPixelSize) {
        return scaler->m_ScaleFactor > 0.0f ? 1.0f / scaler->m_ScaleFactor : 1.0f;
    }
    const int width = engine::Screen::width();
    const float reference = scaler->m_ReferenceResolution.x;
    return width > 0 && reference > 0.0f ? reference / static_cast<float>(width) : 1.0f;
}

void FixedTouchField::OnUpdate() {
    // Handled before the Pressed check, since the exit already cleared Pressed and that branch
    // would discard the last move.
    if (m_ExitPending) {
        m_ExitPending = false;
        TouchDist = (PointerId >= 0 || MouseDrags()) ? (m_ExitPosition - PointerOld) * ReferenceScale() : Vec2::Zero();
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
    TouchDist = (PointerId >= 0 || MouseDrags()) ? (position - PointerOld) * ReferenceScale() : Vec2::Zero();
    // Moves on even when the mouse is not dragging, so pressing its button later does not count
    // the earlier hovering as a jump.
    PointerOld = position;
}
