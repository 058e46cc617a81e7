/*
 * On each late update, Apply reads the animator's state on one layer, matches its name hash
 * against the listed poses through Find, and hands the match to Pose, which writes the canvas
 * group's alpha and the rectangle's scale. m_LastState carries the index of the last match from
 * one call to the next, so a change of state is noticed and the pose that was left can be
 * finished.
 */
#include "ui/UI_StatePose.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace Varkon::UserInterface {

void UI_StatePose::StatePose::Reflect(engine::Fields<StatePose>& f) {
    f.Field("State", &StatePose::State)
        .Field("AlphaFrom", &StatePose::AlphaFrom)
        .Field("AlphaTo", &StatePose::AlphaTo)
        .Field("ScaleFrom", &StatePose::ScaleFrom)
        .Field("ScaleTo", &StatePose::ScaleTo);
}

void UI_StatePose::Reflect(engine::Fields<UI_StatePose>& f) {
    f.Field("m_Animator", &UI_StatePose::m_Animator)
        .Field("m_Layer", &UI_StatePose::m_Layer).Min(0)
        .Field("m_CanvasGroup", &UI_StatePose::m_CanvasGroup)
        .Field("m_ScaleTarget", &UI_StatePose::m_ScaleTarget)
        .Field("m_States", &UI_StatePose::m_States);
}

void UI_StatePose::SetAnimator(engine::Animator* animator, int layer) {
    m_Animator = animator;
    m_Layer = layer;
}

void UI_StatePose::SetCanvasGroup(engine::CanvasGroup* group) { m_CanvasGroup = group; }
void UI_StatePose::SetScaleTarget(engine::RectTransform* target) { m_ScaleTarget = target; }

void UI_StatePose::AddState(StatePose pose) { m_States.push_back(std::move(pose)); }

// Hashes the listed names in order and returns the first match, so a second entry with the same
// state name is never posed.
int UI_StatePose::Find(int stateHash) const {
    for (size_t i = 0; i < m_States.size(); ++i) {
        if (engine::Animator::StringToHash(m_States[i].State) == stateHash) return static_cast<int>(i);
    }
    return -1;
}

void UI_StatePose::Apply() {
    const engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(m_Layer);
    const int current = Find(state.nameHash);
    // The end pose stays visible only when the new state is not listed; a listed one overwrites
    // alpha and scale just below.
    if (m_LastState != current && m_LastState >= 0 && m_LastState < static_cast<int>(m_States.size())) {
        Pose(m_States[static_cast<size_t>(m_LastState)], 1.0f);
    }
    m_LastState = current;
    // The clamp holds the end value once a play is over: a time of 0.25 gives t = 0.25, a time of
    // 1.7 gives t = 1.
    if (current >= 0) Pose(m_States[static_cast<size_t>(current)], engine::Mathf::Clamp01(state.normalizedTime));
}

void UI_StatePose::Pose(const StatePose& pose, float t) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        group->m_Alpha = engine::Mathf::Lerp(pose.AlphaFrom, pose.AlphaTo, t);
    }
    if (engine::RectTransform* target = m_ScaleTarget.Get()) {
        const float scale = engine::Mathf::Lerp(pose.ScaleFrom, pose.ScaleTo, t);
        target->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace Varkon::UserInterface
