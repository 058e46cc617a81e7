#include "game/DragLookCamera.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void DragLookCamera::Reflect(engine::Fields<DragLookCamera>& f) {
    f.Field("m_DegreesPerPixel", &DragLookCamera::m_DegreesPerPixel)
        .Field("m_MouseDegreesPerUnit", &DragLookCamera::m_MouseDegreesPerUnit)
        .Field("m_LookAreaStart", &DragLookCamera::m_LookAreaStart)
        .Field("m_MinPitch", &DragLookCamera::m_MinPitch)
        .Field("m_MaxPitch", &DragLookCamera::m_MaxPitch);
}

void DragLookCamera::OnEnable() {
    const engine::Vec3 euler = GetTransform()->GetEulerAngles();
    m_Yaw = euler.y;
    // Euler angles read back in [0, 360): bring the pitch to (-180, 180] before clamping, so a
    // slightly upward start does not snap to the lower limit.
    m_Pitch = std::clamp(engine::Mathf::NormalizeAngle180(euler.x), m_MinPitch, m_MaxPitch);
    m_Dragging = false;
}

void DragLookCamera::OnUpdate() {
    FollowTouches();
    if (engine::Input::IsMouseCaptured()) {
        m_Yaw += engine::Input::GetAxisRaw("Mouse X") * m_MouseDegreesPerUnit;
        m_Pitch -= engine::Input::GetAxisRaw("Mouse Y") * m_MouseDegreesPerUnit;
    }
    m_Pitch = std::clamp(m_Pitch, m_MinPitch, m_MaxPitch);
    Apply();
}

// The drag follows its finger by id, never by list index: other fingers coming and going do not
// move the view.
void DragLookCamera::FollowTouches() {
    const float lookStart = m_LookAreaStart * static_cast<float>(engine::Screen::width());
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (!m_Dragging) {
            if (touch.phase == engine::TouchPhase::Began && touch.position.x >= lookStart) {
                m_Dragging = true;
                m_FingerId = touch.fingerId;
            }
            continue;
        }
        if (touch.fingerId != m_FingerId) continue;
        m_Yaw += touch.deltaPosition.x * m_DegreesPerPixel;
        m_Pitch -= touch.deltaPosition.y * m_DegreesPerPixel;
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) m_Dragging = false;
    }
}

void DragLookCamera::Apply() {
    m_Yaw = engine::Mathf::Repeat(m_Yaw, 360.0f);
    GetTransform()->SetRotation(engine::Quat::Euler(m_Pitch, m_Yaw, 0.0f));
}
