#pragma once

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"

// Turns its object by dragging: a finger that goes down on the right part of the screen turns
// the view while it moves (yaw from horizontal motion, pitch from vertical, positive pitch
// looking down), and with the mouse captured the "Mouse X" / "Mouse Y" axes do the same. A
// stand-in look for maps without a player.
class DragLookCamera : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<DragLookCamera>& f);

    float GetYaw() const { return m_Yaw; }
    float GetPitch() const { return m_Pitch; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void FollowTouches();
    void Apply();

    float m_DegreesPerPixel = 0.1f;
    float m_MouseDegreesPerUnit = 1.0f;
    // The look area starts at this fraction of the screen width (0.5: the right half).
    float m_LookAreaStart = 0.5f;
    float m_MinPitch = -60.0f;
    float m_MaxPitch = 90.0f;

    float m_Yaw = 0.0f;
    float m_Pitch = 0.0f;
    int m_FingerId = 0;
    bool m_Dragging = false;
};
