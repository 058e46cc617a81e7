/*
 * Describes an animator state machine to the reflection system and checks its names once it has
 * loaded. Layers refer to states, parameters and clips by string rather than by pointer, so
 * nothing but these lookups shows whether a reference leads anywhere. OnLoaded walks the
 * parameters, then each layer's states, default state and transitions, and warns about references
 * that match nothing. It changes only one kind of value, an unusable state length; broken
 * references stay in the data.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationClip.h"

namespace engine {

void AnimatorParameter::Reflect(Fields<AnimatorParameter>& f) {
    f.Field("m_Name", &AnimatorParameter::m_Name)
        .Field("m_Type", &AnimatorParameter::m_Type)
        .Field("m_DefaultFloat", &AnimatorParameter::m_DefaultFloat)
        .Field("m_DefaultInt", &AnimatorParameter::m_DefaultInt)
        .Field("m_DefaultBool", &AnimatorParameter::m_DefaultBool);
}

void AnimatorCondition::Reflect(Fields<AnimatorCondition>& f) {
    f.Field("m_Parameter", &AnimatorCondition::m_Parameter)
        .Field("m_Mode", &AnimatorCondition::m_Mode)
        .Field("m_Threshold", &AnimatorCondition::m_Threshold);
}

void AnimatorState::Reflect(Fields<AnimatorState>& f) {
    f.Field("m_Name", &AnimatorState::m_Name)
        .Field("m_Clip", &AnimatorState::m_Clip)
        .Field("m_Length", &AnimatorState::m_Length)
        .Field("m_Loop", &AnimatorState::m_Loop)
        .Field("m_Speed", &AnimatorState::m_Speed)
        .Field("m_SpeedParameter", &AnimatorState::m_SpeedParameter);
}

// Exit time and duration are declared with a lower bound of 0, because neither a point in
// normalised time nor a fade can be negative here.
void AnimatorTransition::Reflect(Fields<AnimatorTransition>& f) {
    f.Field("m_From", &AnimatorTransition::m_From)
        .Field("m_FromAnyState", &AnimatorTransition::m_FromAnyState)
        .Field("m_To", &AnimatorTransition::m_To)
        .Field("m_Conditions", &AnimatorTransition::m_Conditions)
        .Field("m_HasExitTime", &AnimatorTransition::m_HasExitTime)
        .Field("m_ExitTime", &AnimatorTransition::m_ExitTime).Min(0)
        .Field("m_CanTransitionToSelf", &AnimatorTransition::m_CanTransitionToSelf)
        .Field("m_Duration", &AnimatorTransition::m_Duration).Min(0);
}

void AnimatorLayer::Reflect(Fields<AnimatorLayer>& f) {
    f.Field("m_Name", &AnimatorLayer::m_Name)
        .Field("m_DefaultState", &AnimatorLayer::m_DefaultState)
        .Field("m_States", &AnimatorLayer::m_States)
        .Field("m_Transitions", &AnimatorLayer::m_Transitions);
}

// OnLoaded is hooked in as the step after loading because its checks compare the three lists with
// each other, so they all have to be filled first.
void RuntimeAnimatorController::Reflect(Fields<RuntimeAnimatorController>& f) {
    f.Field("m_Parameters", &RuntimeAnimatorController::m_Parameters)
        .Field("m_Layers", &RuntimeAnimatorController::m_Layers)
        .Field("m_Clips", &RuntimeAnimatorController::m_Clips)
        .AfterLoad(&RuntimeAnimatorController::OnLoaded);
}

// The plain controller replaces nothing, so the name comes back as given and `length` is not
// written: the caller has to put the state's own length there first. The returned view shares the
// caller's characters and lives no longer than they do.
std::string_view RuntimeAnimatorController::ResolveClip(std::string_view clip, float& /*length*/) const {
    return clip;
}

// A linear search in list order, so the first of two clips with the same name wins. Names must
// match exactly, including case.
AnimationClip* RuntimeAnimatorController::FindClip(std::string_view name) const {
    for (const Ref<AnimationClip>& clip : m_Clips) {
        AnimationClip* c = clip.Get();
        // An empty reference in the list is passed over; the null test has to come before GetName.
        if (c && c->GetName() == name) return c;
    }
    return nullptr;
}

namespace {

bool HasState(const AnimatorLayer& layer, const std::string& name) {
    return std::any_of(layer.m_States.begin(), layer.m_States.end(),
                       [&](const AnimatorState& s) { return s.m_Name == name; });
}

// Goes through the virtual FindClip, so a subclass that searches more widely than its own list is
// judged by that wider search.
bool ListsClip(const RuntimeAnimatorController& c, const std::string& name) { return c.FindClip(name) != nullptr; }

bool HasParameter(const RuntimeAnimatorController& c, const std::string& name) {
    return std::any_of(c.m_Parameters.begin(), c.m_Parameters.end(),
                       [&](const AnimatorParameter& p) { return p.m_Name == name; });
}

}  // namespace

// Names that point nowhere are reported once here; animators skip what they cannot bind.
void RuntimeAnimatorController::OnLoaded() {
    // Each parameter is compared with those before it, so a name declared three times gives three
    // warnings: one for the second entry and two for the third. Nothing is removed, so list order
    // still decides which one is first.
    for (size_t i = 0; i < m_Parameters.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (m_Parameters[j].m_Name == m_Parameters[i].m_Name) {
                Log::Warning(this, "Animator parameter '{0}' is declared twice; the first one is used.",
                             m_Parameters[i].m_Name);
            }
        }
    }
    for (AnimatorLayer& layer : m_Layers) {
        for (AnimatorState& state : layer.m_States) {
            // Written as a negated comparison so that NaN is caught along with negative numbers:
            // -2 and NaN both fail `>= 0`, while 0 passes and is kept.
            if (!(state.m_Length >= 0.0f)) {
                Log::Warning(this, "Animator state '{0}' has length {1}; it becomes 0.", state.m_Name, state.m_Length);
                // Reset after the warning, so the message shows the value that was loaded.
                state.m_Length = 0.0f;
            }
            // A controller with keyframed clips means every state to play one.
            if (!m_Clips.empty() && !ListsClip(*this, state.m_Clip)) {
                Log::Warning(this, "Animator state '{0}': the controller lists no clip '{1}'; it plays no keyframes.",
                             state.m_Name, state.m_Clip);
            }
            // An empty name means the state has no speed parameter and is not an error.
            if (!state.m_SpeedParameter.empty() && !HasParameter(*this, state.m_SpeedParameter)) {
                Log::Warning(this, "Animator state '{0}': no parameter '{1}' for its speed.", state.m_Name,
                             state.m_SpeedParameter);
            }
        }
        // A named default in a layer without any states is reported too, since the search then
        // finds nothing.
        if (!layer.m_DefaultState.empty() && !HasState(layer, layer.m_DefaultState)) {
            Log::Warning(this, "Animator layer '{0}': no default state '{1}'; the first state is used.", layer.m_Name,
                         layer.m_DefaultState);
        }
        for (AnimatorTransition& t : layer.m_Transitions) {
            // Used for the messages alone; m_From may hold anything when the transition starts
            // from any state.
            const std::string from = t.m_FromAnyState ? std::string("any state") : t.m_From;
            // Both ends are checked separately, so a transition whose two names are unknown gives
            // two warnings.
            if (!t.m_FromAnyState && !HasState(layer, t.m_From)) {
                Log::Warning(this, "Animator transition {0} -> {1}: no state '{0}'; the transition is ignored.", from,
                             t.m_To);
            }
            if (!HasState(layer, t.m_To)) {
                Log::Warning(this, "Animator transition {0} -> {1}: no state '{1}'; the transition is ignored.", from,
                             t.m_To);
            }
            if (t.m_Conditions.empty() && !t.m_HasExitTime) {
                Log::Warning(this, "Animator transition {0} -> {1} has neither conditions nor an exit time; it is never taken.",
                             from, t.m_To);
            }
            // One unknown parameter is enough to block the whole transition, because all its
            // conditions must hold together; each is reported so they can be corrected in one go.
            for (const AnimatorCondition& c : t.m_Conditions) {
                if (!HasParameter(*this, c.m_Parameter)) {
                    Log::Warning(this, "Animator transition {0} -> {1}: no parameter '{2}'; the condition never holds.",
                                 from, t.m_To, c.m_Parameter);
                }
            }
        }
    }
}

}  // namespace engine
