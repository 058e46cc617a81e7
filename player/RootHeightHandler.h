#pragma once

#include "engine/core/Coroutine.h"
#include "framework/utilities/Easer.h"
#include "framework/utilities/EasingOptions.h"
#include "framework/actors/PlayerComponent.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

// Lowers and raises the view root along an easing curve when crouching or lying prone starts or
// stops. Sits on the view root and moves its local height.
class RootHeightHandler : public PlayerComponent {
public:
    static void Reflect(engine::Fields<RootHeightHandler>& f);

    class HeightChangeState {
    public:
        static void Reflect(engine::Fields<HeightChangeState>& f);

        // Vertical offset of the view root; negative lowers it.
        float CameraOffset = 0.0f;
        EasingOptions Easing;
    };

    // Eases towards `state`'s offset, or back to standing when it is nullptr.
    void OnControllerHeightChange(const HeightChangeState* state);

    float CurrentOffsetOnY() const { return m_CurrentOffsetOnY; }
    const HeightChangeState* CurrentState() const { return m_CurrentState; }
    HeightChangeState& CrouchState() { return m_CrouchState; }
    HeightChangeState& ProneState() { return m_ProneState; }

protected:
    void OnStart() override;

private:
    engine::Coroutine C_SetVerticalOffset(float offset);
    void OnCrouchStart() { OnControllerHeightChange(&m_CrouchState); }
    void OnProneStart() { OnControllerHeightChange(&m_ProneState); }
    void OnStand() { OnControllerHeightChange(nullptr); }

    HeightChangeState m_CrouchState;
    HeightChangeState m_ProneState;
    const HeightChangeState* m_CurrentState = nullptr;
    float m_CurrentOffsetOnY = 0.0f;
    float m_InitialHeight = 0.0f;
    Easer m_HeightEaser;
};

}  // namespace Varkon
