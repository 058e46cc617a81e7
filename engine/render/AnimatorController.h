#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType : int {
    Float = 0,
    Int = 1,
    Bool = 2,
    Trigger = 3,  // a bool that a transition consumes when it takes it
};
template <>
struct EnumValues<AnimatorParameterType>
    : EnumList<AnimatorParameterType::Float, AnimatorParameterType::Int, AnimatorParameterType::Bool,
               AnimatorParameterType::Trigger> {};


struct AnimatorParameter {
    std::string m_Name;
    AnimatorParameterType m_Type = AnimatorParameterType::Float;
    float m_DefaultFloat = 0.0f;
    int m_DefaultInt = 0;
    bool m_DefaultBool = false;
    static void Reflect(Fields<AnimatorParameter>& f);
};

enum class AnimatorConditionMode : int {
    If = 0,        // a trigger is set, or a bool is true
    IfNot = 1,     // a bool is false
    Greater = 2,   // int or float above the threshold
    Less = 3,      // int or float below the threshold
    Equals = 4,    // int or float equal to the threshold
    NotEqual = 5,  // int or float other than the threshold
};
template <>
struct EnumValues<AnimatorConditionMode>
    : EnumList<AnimatorConditionMode::If, AnimatorConditionMode::IfNot, AnimatorConditionMode::Greater,
               AnimatorConditionMode::Less, AnimatorConditionMode::Equals, AnimatorConditionMode::NotEqual> {};


struct AnimatorCondition {
    std::string m_Parameter;
    AnimatorConditionMode m_Mode = AnimatorConditionMode::If;
    float m_Threshold = 0.0f;
    static void Reflect(Fields<AnimatorCondition>& f);
};

// A state plays one clip by name: the state's normalised time runs from 0 to 1 over m_Length /
// speed seconds (and beyond: its whole part counts the loops). When the controller lists a
// keyframed clip of that name (AnimationClip), the state plays its curves over the clip's own
// length instead; a name without a clip is only a name and a length.
struct AnimatorState {
    std::string m_Name;
    std::string m_Clip;
    float m_Length = 1.0f;  // seconds
    bool m_Loop = false;
    float m_Speed = 1.0f;
    std::string m_SpeedParameter;  // a float parameter multiplying the speed; "" for none
    static void Reflect(Fields<AnimatorState>& f);
};

// A switch from one state (or from any state) to another, taken at once when every condition
// holds and, with an exit time, once the state's normalised time has reached it (for a looping
// state: whenever a loop passes it). A transition without conditions needs an exit time.
// Triggers among its conditions are consumed when it is taken. With a duration, the pose the
// animator showed when the transition was taken fades into the new state's over that many seconds
// (the state machine is in the new state at once).
struct AnimatorTransition {
    std::string m_From;  // a state name; ignored with m_FromAnyState
    bool m_FromAnyState = false;
    std::string m_To;
    std::vector<AnimatorCondition> m_Conditions;
    bool m_HasExitTime = false;
    float m_ExitTime = 1.0f;  // normalised
    bool m_CanTransitionToSelf = true;  // for transitions from any state
    float m_Duration = 0.0f;  // seconds of cross-fade; 0 switches the pose at once
    static void Reflect(Fields<AnimatorTransition>& f);
};

struct AnimatorLayer {
    std::string m_Name = "Base Layer";
    std::string m_DefaultState;  // "" for the first state
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    static void Reflect(Fields<AnimatorLayer>& f);
};

// The state machine an Animator runs: parameters with their defaults, one or more layers of
// states and transitions, and the keyframed clips its states play. A data asset
// ({"kind": "asset", "type": "RuntimeAnimatorController"}).
class RuntimeAnimatorController : public Asset {
public:
    explicit RuntimeAnimatorController(std::string name = {}) : Asset(std::move(name)) {}
    static void Reflect(Fields<RuntimeAnimatorController>& f);

    // The controller whose parameters and layers are run: itself, or for an override controller
    // the base it overrides (nullptr when that is missing).
    virtual const RuntimeAnimatorController* GetDefinition() const { return this; }
    // The clip a state's clip is played as, and its length (`length` is left alone when the clip
    // keeps the state's own).
    virtual std::string_view ResolveClip(std::string_view clip, float& length) const;
    // The keyframed clip of that name this controller lists (an override controller: its own,
    // then its base's); nullptr when there is none.
    virtual AnimationClip* FindClip(std::string_view name) const;

    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorLayer> m_Layers;
    std::vector<Ref<AnimationClip>> m_Clips;

private:
    void OnLoaded();
};

}  // namespace engine
