#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// Shows an animator's state on the interface. The animator's clips are names and lengths, so
// this is what makes a state visible: for each listed state, a canvas group's alpha and an
// interface rectangle's scale run from a start to an end value over one play of the state (its
// normalised time, clamped to 0 ... 1). A state that is left shows its end value, however early
// it was left; states not listed leave both as they are. What is not set (no canvas group, no
// rectangle) is not driven. Read after the animators have advanced, so the pose belongs to this
// frame's state.
class UI_StatePose final : public engine::Behaviour {
public:
    struct StatePose {
        static void Reflect(engine::Fields<StatePose>& f);

        std::string State;
        float AlphaFrom = 1.0f;
        float AlphaTo = 1.0f;
        float ScaleFrom = 1.0f;
        float ScaleTo = 1.0f;
    };

    static void Reflect(engine::Fields<UI_StatePose>& f);

    // Applies the pose of the animator's current state now.
    void Apply();

    // Set-up from code (content sets the fields).
    void SetAnimator(engine::Animator* animator, int layer = 0);
    void SetCanvasGroup(engine::CanvasGroup* group);
    void SetScaleTarget(engine::RectTransform* target);
    void AddState(StatePose pose);

protected:
    void OnLateUpdate() override { Apply(); }

private:
    int Find(int stateHash) const;
    void Pose(const StatePose& pose, float t);

    engine::Ref<engine::Animator> m_Animator;
    int m_Layer = 0;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::RectTransform> m_ScaleTarget;
    std::vector<StatePose> m_States;
    // The listed state posed last, -1 for none.
    int m_LastState = -1;
};

}  // namespace Varkon::UserInterface
