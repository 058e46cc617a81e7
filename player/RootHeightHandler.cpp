#include "player/RootHeightHandler.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/actors/Player.h"

namespace Varkon {

void RootHeightHandler::HeightChangeState::Reflect(engine::Fields<HeightChangeState>& f) {
    f.Field("CameraOffset", &HeightChangeState::CameraOffset).Field("Easing", &HeightChangeState::Easing);
}

void RootHeightHandler::Reflect(engine::Fields<RootHeightHandler>& f) {
    f.Field("m_CrouchState", &RootHeightHandler::m_CrouchState).Field("m_ProneState", &RootHeightHandler::m_ProneState);
}

void RootHeightHandler::OnStart() {
    if (Varkon::Player* player = Player()) {
        player->Crouch.AddStartListener({this, &RootHeightHandler::OnCrouchStart});
        player->Crouch.AddStopListener({this, &RootHeightHandler::OnStand});
        player->Prone.AddStartListener({this, &RootHeightHandler::OnProneStart});
        player->Prone.AddStopListener({this, &RootHeightHandler::OnStand});
    } else {
        engine::Log::Error(this, "The root height handler is not part of a player.");
    }
    m_InitialHeight = GetTransform()->GetLocalPosition().y;
}

void RootHeightHandler::OnControllerHeightChange(const HeightChangeState* state) {
    float target = 0.0f;
    if (state) {
        // Between two lowered states only the difference of their durations is left to run, so
        // crouch to prone with equal durations switches at once.
        const float duration = m_CurrentState
                                   ? std::fabs(m_CurrentState->Easing.Duration - state->Easing.Duration)
                                   : state->Easing.Duration;
        m_HeightEaser = Easer(state->Easing.Function, duration);
        target = state->CameraOffset;
    }
    // Standing up reuses the easer of the state being left.
    m_CurrentState = state;
    StopAllCoroutines();
    if (!GetGameObject()->IsActiveInHierarchy()) return;
    StartCoroutine(C_SetVerticalOffset(target));
}

engine::Coroutine RootHeightHandler::C_SetVerticalOffset(float offset) {
    const float start = m_CurrentOffsetOnY;
    m_HeightEaser.Reset();
    // The eased value of some curves ends a hair below 1 in float; the elapsed time ends the
    // change as well, so it cannot run on for good.
    const float duration = m_HeightEaser.Duration();
    float elapsed = 0.0f;
    while (m_HeightEaser.InterpolatedValue() < 1.0f) {
        const float dt = engine::Time::deltaTime();
        m_HeightEaser.Update(dt);
        elapsed += dt;
        const bool finished = !(elapsed < duration);
        const float t = finished ? 1.0f : engine::Mathf::Clamp01(m_HeightEaser.InterpolatedValue());
        m_CurrentOffsetOnY = start + (offset - start) * t;
        GetTransform()->SetLocalPosition({0.0f, m_CurrentOffsetOnY + m_InitialHeight, 0.0f});
        if (finished) co_return;
        co_await engine::Wait::NextFrame{};
    }
}

}  // namespace Varkon
