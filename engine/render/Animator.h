#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatedTransforms.h"
#include "engine/render/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode : int {
    Normal = 0,        // scaled game time
    UnscaledTime = 1,  // real time: keeps going at time scale 0
};
template <>
struct EnumValues<AnimatorUpdateMode> : EnumList<AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime> {};


// What a layer is playing.
struct AnimatorStateInfo {
    int nameHash = 0;       // Animator::StringToHash of the state's name
    float normalizedTime = 0.0f;  // 0 ... 1 over one play; the whole part counts the loops
    float length = 0.0f;    // seconds of one play at speed 1
    float speed = 1.0f;     // the state's speed times its multiplier parameter
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// Runs a controller's state machine: a parameter store (by name or by hash) that transitions
// read, the current state of each layer and its normalised time. Advanced by UpdateAll from the
// render system's animation step. States that play keyframed clips pose the child transforms
// those clips name, each frame after the state machine moved: every transform any clip of the
// controller animates starts from its rest pose (its local pose when first found), the layers'
// current clips apply in order, and a transition with a duration fades from the pose shown when
// it was taken. A looping state wraps its clip; any other holds the clip's last pose. Setting a parameter the controller does not have does nothing
// (one warning per name per animator); every call is harmless on an animator without
// controller, disabled or on an inactive object. Unless m_KeepAnimatorStateOnDisable is set,
// an animator enabled again after being disabled starts over: default states, default
// parameter values.
class Animator : public Behaviour {
public:
    static void Reflect(Fields<Animator>& f);

    // 32-bit FNV-1a of the text: stable across runs and platforms.
    static constexpr int StringToHash(std::string_view text) {
        uint32_t h = 2166136261u;
        for (char c : text) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    RuntimeAnimatorController* GetRuntimeAnimatorController() const { return m_Controller.Get(); }
    // Binds a controller (or none): parameters take their defaults, every layer enters its
    // default state.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    bool HasParameter(std::string_view name) const;
    int GetParameterCount() const { return static_cast<int>(m_Parameters.size()); }

    // Enters a state at a normalised time (`Play("Hide", 0, 1.0f)`: its end pose). Layer -1:
    // the first layer that has the state. An unknown state or layer: a warning, no change.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);

    int GetLayerCount() const { return static_cast<int>(m_Layers.size()); }
    // A default (empty) record for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // "" for a layer that does not exist.
    std::string_view GetCurrentStateName(int layer) const;
    // The clip the current state plays, after overrides.
    std::string_view GetCurrentClipName(int layer) const;

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    AnimatorUpdateMode GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }
    bool GetKeepAnimatorStateOnDisable() const { return m_KeepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { m_KeepAnimatorStateOnDisable = keep; }

    // Advances this animator by `deltaTime` seconds (before speed): state times, then at most
    // one transition per layer, then the pose of the animated transforms.
    void Update(float deltaTime);
    // Whether a layer is fading from an earlier pose into its current state.
    bool IsInTransition(int layer) const;

    // Every enabled animator on an active object, in the order they were enabled.
    static std::span<Animator* const> Active();
    // Advances every active animator: `deltaTime` for those on game time, `unscaledDeltaTime`
    // for those on real time.
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        int hash = 0;
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
    struct Condition {
        int parameter = -1;  // index into m_Parameters; -1: never holds
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // state index; -1: any state
        int to = 0;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = true;
        float duration = 0.0f;
        std::vector<Condition> conditions;
    };
    struct State {
        int hash = 0;
        std::string name;
        std::string clip;  // after overrides
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        int speedParameter = -1;
        int clipSlot = -1;  // keyframes in m_Animated; -1: a name only
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = -1;
        int current = -1;
        float normalizedTime = 0.0f;
        float previousTime = 0.0f;  // before the last advance, for exit times
        // A fade from `fadeFrom` (the pose shown when the transition was taken) into the state.
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        std::vector<AnimatedTransforms::Pose> fadeFrom;
    };

    // Designer events call these (they take a std::string).
    void SetTriggerFromEvent(const std::string& name) { SetTrigger(std::string_view(name)); }
    void PlayFromEvent(const std::string& stateName) { Play(std::string_view(stateName)); }

    void Sync();
    void Bind();
    void ResetToDefaults();
    void BindLayer(const AnimatorLayer& source, const RuntimeAnimatorController& controller, Layer& layer);
    int FindParameter(int hash) const;
    // The parameter of that hash and type; otherwise nullptr and one warning per name.
    const Parameter* Find(int hash, std::string_view name, AnimatorParameterType wanted) const;
    Parameter* Find(int hash, std::string_view name, AnimatorParameterType wanted);
    void WarnOnce(int hash, std::string_view name, std::string_view problem) const;
    void SetTriggerValue(int hash, std::string_view name, bool value);
    void SetBoolValue(int hash, std::string_view name, bool value);
    bool GetBoolValue(int hash, std::string_view name) const;
    void SetIntValue(int hash, std::string_view name, int value);
    int GetIntValue(int hash, std::string_view name) const;
    void SetFloatValue(int hash, std::string_view name, float value);
    float GetFloatValue(int hash, std::string_view name) const;
    void PlayState(int hash, std::string_view name, int layer, float normalizedTime);
    float StateSpeed(const State& state) const;
    bool ConditionHolds(const Condition& c) const;
    bool TransitionReady(const Layer& layer, const Transition& t) const;
    void Take(Layer& layer, const Transition& t);
    void Enter(Layer& layer, int state, float normalizedTime);
    void ApplyPose(float deltaTime);
    float ClipTime(const Layer& layer) const;

    // Designer fields.
    Ref<RuntimeAnimatorController> m_Controller;
    float m_Speed = 1.0f;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    bool m_KeepAnimatorStateOnDisable = false;

    // Run-time state, rebuilt from the controller.
    ObjectHandle m_BoundHandle;  // the controller bound last
    ObjectHandle m_DefinitionHandle;
    std::vector<Parameter> m_Parameters;
    std::vector<Layer> m_Layers;
    AnimatedTransforms m_Animated;
    mutable std::vector<int> m_Warned;  // hashes of parameter names already warned about
    std::vector<int> m_WarnedStates;    // hashes of state names Play could not find
    bool m_WasDisabled = false;
};

}  // namespace engine
