/*
 * Compiles a controller asset into index-based layers, states and transitions, then steps them
 * each frame and writes the resulting pose. Public calls first pass through Sync, which rebuilds
 * everything when the controller changed, so parameter and state indices hold only until the next
 * Bind. In an update each layer advances its time and takes at most one transition, which may
 * consume triggers shared by all layers; once all layers have moved, ApplyPose samples their clips
 * and blends running fades. The list of enabled animators belongs to the current Context and is
 * maintained by OnEnable and OnDisable.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"

namespace engine {

namespace {

// One per engine::Context.
struct ActiveAnimators {
    std::vector<Animator*> items;
};

std::vector<Animator*>& ActiveList() { return Context::Current().Get<ActiveAnimators>().items; }

std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum, for example one cast from a bad number.
    return "?";
}

// The first match wins when names repeat. The result -1 also stands for "any state" in
// Transition::from, so callers must tell a failed lookup apart from that.
template <class T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].m_Name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Compares hashes, so no state name needs to be kept in the record.
bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == Animator::StringToHash(name); }

void Animator::Reflect(Fields<Animator>& f) {
    f.Field("m_Controller", &Animator::m_Controller)
        .Field("m_Speed", &Animator::m_Speed)
        .Field("m_UpdateMode", &Animator::m_UpdateMode)
        .Field("m_KeepAnimatorStateOnDisable", &Animator::m_KeepAnimatorStateOnDisable)
        .Method("SetTrigger", &Animator::SetTriggerFromEvent)
        .Method("Play", &Animator::PlayFromEvent);
}

// ---- binding ---------------------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    // Binds without asking Sync, so assigning the controller that is already bound still restarts
    // the animator from its defaults.
    m_Controller = controller;
    Bind();
}

// Rebinds when the controller was replaced or destroyed, or the base of an override controller
// was destroyed. A few handle comparisons when nothing changed.
void Animator::Sync() {
    // A destroyed controller counts as none, which makes the handles differ and lets Bind clear
    // the old layers. With no controller wanted and none bound, the definition is not looked at.
    const ObjectHandle wanted = m_Controller.IsAlive() ? m_Controller.Handle() : ObjectHandle{};
    if (wanted == m_BoundHandle && (!wanted.IsSet() || m_DefinitionHandle.IsAlive())) return;
    Bind();
}

// Throws away all run-time state, including parameter values and layer positions, and builds it
// again. The order matters: layers look up parameter indices, fade buffers need the final
// transform count, and the reset needs each layer's default state.
void Animator::Bind() {
    m_Parameters.clear();
    m_Layers.clear();
    m_Animated.ClearClips();
    m_BoundHandle = {};
    m_DefinitionHandle = {};
    // Two controllers are in play: `controller` is the assigned one and decides the clips, while
    // `definition` supplies parameters, states and transitions.
    const RuntimeAnimatorController* controller = m_Controller.Get();
    if (!controller) return;
    m_BoundHandle = controller->GetHandle();
    const RuntimeAnimatorController* definition = controller->GetDefinition();
    if (!definition) {
        Log::Warning(this, "Animator controller '{0}' has no base controller to run.", controller->GetName());
        return;
    }
    m_DefinitionHandle = definition->GetHandle();

    // Parameters keep the order of the definition, because ResetToDefaults matches the two lists
    // by index.
    m_Parameters.reserve(definition->m_Parameters.size());
    for (const AnimatorParameter& source : definition->m_Parameters) {
        Parameter p;
        p.name = source.m_Name;
        p.hash = StringToHash(source.m_Name);
        p.type = source.m_Type;
        m_Parameters.push_back(std::move(p));
    }
    m_Layers.resize(definition->m_Layers.size());
    for (size_t i = 0; i < m_Layers.size(); ++i) BindLayer(definition->m_Layers[i], *controller, m_Layers[i]);
    // Done only after every layer has added its clips, since each clip may bring in more
    // transforms. Take copies the shown pose into this buffer without resizing it.
    for (Layer& layer : m_Layers) layer.fadeFrom.resize(m_Animated.Count());
    m_Animated.MarkUnresolved();
    ResetToDefaults();
}

// Names that point nowhere were reported when the controller was loaded: here they are skipped.
void Animator::BindLayer(const AnimatorLayer& source, const RuntimeAnimatorController& controller, Layer& layer) {
    layer.states.reserve(source.m_States.size());
    for (const AnimatorState& s : source.m_States) {
        State state;
        state.name = s.m_Name;
        state.hash = StringToHash(s.m_Name);
        // Negative and NaN lengths become 0, the one special value Update has to handle before it
        // divides.
        state.length = s.m_Length > 0.0f ? s.m_Length : 0.0f;
        // Resolved through the assigned controller and not its definition, so that overrides take
        // effect.
        state.clip = std::string(controller.ResolveClip(s.m_Clip, state.length));
        // A clip found here replaces the state's own length with the clip's. Without one, clipSlot
        // stays -1 and the state still runs on its own length, so exit times and queries keep
        // working.
        if (AnimationClip* clip = controller.FindClip(state.clip)) {
            state.clipSlot = m_Animated.AddClip(clip);
            state.length = clip->m_Length;
        }
        state.loop = s.m_Loop;
        state.speed = s.m_Speed;
        // An empty or unknown name gives -1, and StateSpeed then uses the plain speed.
        state.speedParameter = s.m_SpeedParameter.empty() ? -1 : FindParameter(StringToHash(s.m_SpeedParameter));
        layer.states.push_back(std::move(state));
    }
    // A default state that cannot be found falls back to the first state: -1 becomes 0. Only a
    // layer without states keeps -1, which the update and the queries treat as nothing playing.
    layer.defaultState = source.m_States.empty() ? -1 : std::max(IndexByName(source.m_States, source.m_DefaultState), 0);

    for (const AnimatorTransition& t : source.m_Transitions) {
        Transition transition;
        transition.from = t.m_FromAnyState ? -1 : IndexByName(source.m_States, t.m_From);
        transition.to = IndexByName(source.m_States, t.m_To);
        // A failed lookup of the source state gives -1, the same value as "any state". Without
        // this test, a misspelt source would turn into a transition that can fire from everywhere.
        if ((!t.m_FromAnyState && transition.from < 0) || transition.to < 0) continue;
        // With neither a condition nor an exit time, TransitionReady would have nothing to wait
        // for and the transition would fire at once.
        if (t.m_Conditions.empty() && !t.m_HasExitTime) continue;
        transition.hasExitTime = t.m_HasExitTime;
        transition.exitTime = t.m_ExitTime;
        transition.canTransitionToSelf = t.m_CanTransitionToSelf;
        transition.duration = t.m_Duration > 0.0f ? t.m_Duration : 0.0f;
        transition.conditions.reserve(t.m_Conditions.size());
        for (const AnimatorCondition& c : t.m_Conditions) {
            // An unknown parameter is kept as index -1, which never holds, so it blocks the
            // transition. Leaving the condition out would make the transition easier to take.
            transition.conditions.push_back({FindParameter(StringToHash(c.m_Parameter)), c.m_Mode, c.m_Threshold});
        }
        layer.transitions.push_back(std::move(transition));
    }
}

// Used by Bind and when an animator is enabled again. It leaves the bound states and transitions
// alone and resets only values and positions.
void Animator::ResetToDefaults() {
    const RuntimeAnimatorController* definition =
        static_cast<const RuntimeAnimatorController*>(m_DefinitionHandle.Get());
    // The definition may be gone or its parameter list may have changed size since Bind; then the
    // values stay as they are, but the layers still return to their default states.
    if (definition && definition->m_Parameters.size() == m_Parameters.size()) {
        for (size_t i = 0; i < m_Parameters.size(); ++i) {
            const AnimatorParameter& source = definition->m_Parameters[i];
            m_Parameters[i].floatValue = source.m_DefaultFloat;
            m_Parameters[i].intValue = source.m_DefaultInt;
            // Triggers start unset, whatever default the asset holds for them.
            m_Parameters[i].boolValue = source.m_Type == AnimatorParameterType::Bool && source.m_DefaultBool;
        }
    }
    for (Layer& layer : m_Layers) Enter(layer, layer.defaultState, 0.0f);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Animator::OnCreate() { Sync(); }

void Animator::OnEnable() {
    ActiveList().push_back(this);
    Sync();
    // Makes the next ApplyPose look the transforms up again, as the hierarchy may have changed
    // while the animator was off.
    m_Animated.MarkUnresolved();
    // The first enable skips the reset, so parameters set or states entered between creation and
    // that enable survive.
    if (m_WasDisabled && !m_KeepAnimatorStateOnDisable) ResetToDefaults();
    m_WasDisabled = false;
}

void Animator::OnDisable() {
    auto& list = ActiveList();
    // Removing this way keeps the others in the order they were enabled.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_WasDisabled = true;
}

std::span<Animator* const> Animator::Active() { return ActiveList(); }

void Animator::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    auto& list = ActiveList();
    // Goes by index and rereads the size, so the loop stays valid if the list grows and
    // reallocates; an animator added meanwhile is updated in the same pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Animator* a = list[i];
        a->Update(a->m_UpdateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    }
}

// ---- parameters ------------------------------------------------------------------------------

int Animator::FindParameter(int hash) const {
    // Matches by hash alone, so if two names shared a hash the first parameter would answer for
    // both.
    for (size_t i = 0; i < m_Parameters.size(); ++i) {
        if (m_Parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Warnings are keyed by hash only: a parameter reported as missing is not reported again for a
// wrong type. Bind does not clear the record, so this holds across controllers too.
void Animator::WarnOnce(int hash, std::string_view name, std::string_view problem) const {
    if (std::find(m_Warned.begin(), m_Warned.end(), hash) != m_Warned.end()) return;
    m_Warned.push_back(hash);
    if (name.empty()) {
        Log::Warning(this, "Animator parameter with hash {0} {1}.", hash, problem);
    } else {
        Log::Warning(this, "Animator parameter '{0}' {1}.", name, problem);
    }
}

const Animator::Parameter* Animator::Find(int hash, std::string_view name, AnimatorParameterType wanted) const {
    // Getters are const but must still see a controller that was just replaced, hence the cast.
    // The returned pointer is good only until the next Bind.
    const_cast<Animator*>(this)->Sync();
    const int index = FindParameter(hash);
    if (index < 0) {
        WarnOnce(hash, name, "does not exist");
        return nullptr;
    }
    const Parameter& p = m_Parameters[index];
    if (p.type != wanted) {
        // WarnOnce makes the same check, but testing here first avoids building the message on
        // every repeated call.
        if (std::find(m_Warned.begin(), m_Warned.end(), hash) == m_Warned.end()) {
            std::string problem = "is of type ";
            problem += TypeName(p.type);
            problem += ", not ";
            problem += TypeName(wanted);
            // Callers that pass only a hash have no name to show, so the parameter's own name is
            // used.
            WarnOnce(hash, name.empty() ? std::string_view(p.name) : name, problem);
        }
        return nullptr;
    }
    return &p;
}

Animator::Parameter* Animator::Find(int hash, std::string_view name, AnimatorParameterType wanted) {
    // The const overload does the work; casting the result back is sound because this object is
    // not const here.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(hash, name, wanted));
}

// The name and hash overloads share one path. An empty name marks a call by hash and affects only
// the wording of warnings.
void Animator::SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), name, true); }
void Animator::SetTrigger(int hash) { SetTriggerValue(hash, {}, true); }
void Animator::ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), name, false); }
void Animator::ResetTrigger(int hash) { SetTriggerValue(hash, {}, false); }
// A trigger is stored in boolValue and stays set until a transition that tests it is taken, it is
// reset, or the defaults return. The type must match exactly, so SetBool cannot set a trigger.
void Animator::SetTriggerValue(int hash, std::string_view name, bool value) {
    if (Parameter* p = Find(hash, name, AnimatorParameterType::Trigger)) p->boolValue = value;
}

void Animator::SetBool(std::string_view name, bool value) { SetBoolValue(StringToHash(name), name, value); }
void Animator::SetBool(int hash, bool value) { SetBoolValue(hash, {}, value); }
void Animator::SetBoolValue(int hash, std::string_view name, bool value) {
    if (Parameter* p = Find(hash, name, AnimatorParameterType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const { return GetBoolValue(StringToHash(name), name); }
bool Animator::GetBool(int hash) const { return GetBoolValue(hash, {}); }
bool Animator::GetBoolValue(int hash, std::string_view name) const {
    const Parameter* p = Find(hash, name, AnimatorParameterType::Bool);
    // A missing or mistyped parameter reads as false; the integer and float getters return 0 in
    // the same case.
    return p && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) { SetIntValue(StringToHash(name), name, value); }
void Animator::SetInteger(int hash, int value) { SetIntValue(hash, {}, value); }
void Animator::SetIntValue(int hash, std::string_view name, int value) {
    if (Parameter* p = Find(hash, name, AnimatorParameterType::Int)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const { return GetIntValue(StringToHash(name), name); }
int Animator::GetInteger(int hash) const { return GetIntValue(hash, {}); }
int Animator::GetIntValue(int hash, std::string_view name) const {
    const Parameter* p = Find(hash, name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) { SetFloatValue(StringToHash(name), name, value); }
void Animator::SetFloat(int hash, float value) { SetFloatValue(hash, {}, value); }
void Animator::SetFloatValue(int hash, std::string_view name, float value) {
    if (Parameter* p = Find(hash, name, AnimatorParameterType::Float)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const { return GetFloatValue(StringToHash(name), name); }
float Animator::GetFloat(int hash) const { return GetFloatValue(hash, {}); }
float Animator::GetFloatValue(int hash, std::string_view name) const {
    const Parameter* p = Find(hash, name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

// Looks at the name only, whatever the type, and never warns, which suits probing for optional
// parameters.
bool Animator::HasParameter(std::string_view name) const {
    const_cast<Animator*>(this)->Sync();
    return FindParameter(StringToHash(name)) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayState(stateNameHash, {}, layer, normalizedTime);
}

void Animator::PlayState(int hash, std::string_view name, int layer, float normalizedTime) {
    Sync();
    // NaN or infinity would stay in the layer's time through every later addition, so the state
    // starts from 0 instead.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    const int first = layer < 0 ? 0 : layer;
    // A layer past the end leaves an empty range: with 3 layers, asking for layer 5 gives first 5
    // and last 2. The loop is skipped and the call ends in the warning below.
    const int last = layer < 0 ? GetLayerCount() - 1 : std::min(layer, GetLayerCount() - 1);
    for (int l = first; l <= last; ++l) {
        Layer& target = m_Layers[l];
        for (size_t s = 0; s < target.states.size(); ++s) {
            if (target.states[s].hash != hash) continue;
            Enter(target, static_cast<int>(s), normalizedTime);
            return;
        }
    }
    // Keyed by state hash without the layer, so the same state missing on another layer is not
    // reported again.
    if (std::find(m_WarnedStates.begin(), m_WarnedStates.end(), hash) != m_WarnedStates.end()) return;
    m_WarnedStates.push_back(hash);
    if (name.empty()) {
        Log::Warning(this, "Animator.Play: no state with hash {0} on layer {1}.", hash, layer);
    } else {
        Log::Warning(this, "Animator.Play: no state '{0}' on layer {1}.", name, layer);
    }
}

// Jumps to a state and ends any running fade. Setting both times alike means no exit time appears
// to have been crossed by the jump itself. Pass -1 as state for a layer without states.
void Animator::Enter(Layer& layer, int state, float normalizedTime) {
    layer.current = state;
    layer.normalizedTime = normalizedTime;
    layer.previousTime = normalizedTime;
    layer.fadeDuration = 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) return false;
    return m_Layers[layer].fadeElapsed < m_Layers[layer].fadeDuration;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->Sync();
    AnimatorStateInfo info;
    if (layer < 0 || layer >= GetLayerCount()) return info;
    const Layer& l = m_Layers[layer];
    if (l.current < 0) return info;
    const State& s = l.states[l.current];
    info.nameHash = s.hash;
    info.normalizedTime = l.normalizedTime;
    info.length = s.length;
    // Leaves out the animator's own m_Speed, which Update multiplies in separately.
    info.speed = StateSpeed(s);
    info.loop = s.loop;
    return info;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const_cast<Animator*>(this)->Sync();
    if (layer < 0 || layer >= GetLayerCount() || m_Layers[layer].current < 0) return {};
    return m_Layers[layer].states[m_Layers[layer].current].name;
}

std::string_view Animator::GetCurrentClipName(int layer) const {
    const_cast<Animator*>(this)->Sync();
    if (layer < 0 || layer >= GetLayerCount() || m_Layers[layer].current < 0) return {};
    return m_Layers[layer].states[m_Layers[layer].current].clip;
}

float Animator::StateSpeed(const State& state) const {
    float speed = state.speed;
    // Only a float parameter scales the speed; one of another type is ignored. A negative product
    // is allowed and runs the state's time backwards.
    if (state.speedParameter >= 0 && m_Parameters[state.speedParameter].type == AnimatorParameterType::Float) {
        speed *= m_Parameters[state.speedParameter].floatValue;
    }
    return speed;
}

// ---- update ----------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
    Sync();
    // Zero, negative and NaN steps leave both the state and the pose alone. A state entered by
    // Play while time stands still therefore shows at the next positive step.
    if (!(deltaTime > 0.0f)) return;
    for (Layer& layer : m_Layers) {
        if (layer.current < 0) continue;
        const State& state = layer.states[layer.current];
        layer.previousTime = layer.normalizedTime;
        // Time is counted in plays, not seconds: a 0.1 s step at state speed 2 and animator speed
        // 1 on a 0.5 s state adds 0.1 * 2 / 0.5 = 0.4. A state of length 0 counts as finished at
        // once, so an exit time of 1 can pass.
        if (state.length > 0.0f) {
            layer.normalizedTime += deltaTime * StateSpeed(state) * m_Speed / state.length;
        } else {
            layer.normalizedTime = std::max(layer.normalizedTime, 1.0f);
        }
        // Transitions from any state come first, then the current state's, each in file order.
        const Transition* taken = nullptr;
        // The first ready transition ends the search in both passes, so order decides between
        // several.
        for (int pass = 0; pass < 2 && !taken; ++pass) {
            for (const Transition& t : layer.transitions) {
                if ((pass == 0) != (t.from < 0)) continue;
                if (pass == 1 && t.from != layer.current) continue;
                if (TransitionReady(layer, t)) {
                    taken = &t;
                    break;
                }
            }
        }
        // Taking it here, before the next layer is examined, means a trigger consumed by this
        // layer is already unset for the later ones.
        if (taken) Take(layer, *taken);
    }
    // The fade follows the animator's speed but not the state's speed.
    ApplyPose(deltaTime * m_Speed);
}

// ---- pose ------------------------------------------------------------------------------------

float Animator::ClipTime(const Layer& layer) const {
    const State& state = layer.states[layer.current];
    float t = layer.normalizedTime;
    // A looping state keeps the fraction: 2.25 plays of a 2 s clip give 0.25 * 2 = 0.5 s, and
    // -0.25 wraps to 0.75. Other states stop at either end, so 1.3 gives the full length.
    t = state.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    return t * state.length;
}

void Animator::ApplyPose(float deltaTime) {
    if (!m_Animated.HasClips()) return;
    if (!m_Animated.Resolved()) m_Animated.Resolve(*GetTransform(), this);
    std::span<AnimatedTransforms::Pose> pose = m_Animated.BeginPose();
    // All layers work on the same pose, so order matters. A fade blends everything gathered so
    // far, including what earlier layers applied, and not just this layer's clip.
    for (Layer& layer : m_Layers) {
        if (layer.current < 0) continue;
        m_Animated.ApplyClip(layer.states[layer.current].clipSlot, ClipTime(layer), pose);
        // Past this test fadeDuration is above 0, since fadeElapsed is never negative, so the
        // division below is sound.
        if (layer.fadeElapsed >= layer.fadeDuration) continue;
        // A negative animator speed must not run the fade backwards, so such steps add nothing.
        layer.fadeElapsed += std::max(deltaTime, 0.0f);
        const float t = std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0f, 1.0f);
        // Smoothstep eases both ends of the fade: a quarter of the way through, t = 0.25 gives
        // 0.0625 * 2.5 = 0.15625, and halfway gives exactly 0.5.
        AnimatedTransforms::Blend(layer.fadeFrom, pose, t * t * (3.0f - 2.0f * t));
    }
    m_Animated.Write();
}

bool Animator::ConditionHolds(const Condition& c) const {
    if (c.parameter < 0) return false;
    const Parameter& p = m_Parameters[c.parameter];
    // Every type is reduced to a float, so If and IfNot also work on numbers, where any nonzero
    // value counts as true.
    float value = 0.0f;
    switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: value = p.boolValue ? 1.0f : 0.0f; break;
        case AnimatorParameterType::Int: value = static_cast<float>(p.intValue); break;
        case AnimatorParameterType::Float: value = p.floatValue; break;
    }
    switch (c.mode) {
        case AnimatorConditionMode::If: return value != 0.0f;
        case AnimatorConditionMode::IfNot: return value == 0.0f;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        // Integers are compared as integers, with the float threshold rounded to the nearest whole
        // number: 2.9999 matches 3. Floats must match exactly.
        case AnimatorConditionMode::Equals:
            return p.type == AnimatorParameterType::Int ? p.intValue == static_cast<int>(std::lround(c.threshold))
                                                        : value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return p.type == AnimatorParameterType::Int ? p.intValue != static_cast<int>(std::lround(c.threshold))
                                                        : value != c.threshold;
    }
    return false;
}

bool Animator::TransitionReady(const Layer& layer, const Transition& t) const {
    // Only transitions from any state are held back here; one that names its own state as both
    // source and target may still restart it.
    if (t.from < 0 && !t.canTransitionToSelf && t.to == layer.current) return false;
    // For a looping state the exit point must be crossed in this very step. With exit time 0.75,
    // going from 1.70 to 1.80 raises the floor from 0 to 1 and passes; going from 1.80 to 1.90
    // keeps it at 1 and fails. The conditions must therefore hold in the step that crosses it.
    if (t.hasExitTime) {
        const float now = layer.normalizedTime;
        if (now < t.exitTime) return false;
        // A looping state passes an exit time below 1 once per loop.
        if (layer.states[layer.current].loop && t.exitTime < 1.0f &&
            std::floor(now - t.exitTime) <= std::floor(layer.previousTime - t.exitTime)) {
            return false;
        }
    }
    // All conditions must hold; with none, the exit time alone decides.
    for (const Condition& c : t.conditions) {
        if (!ConditionHolds(c)) return false;
    }
    return true;
}

void Animator::Take(Layer& layer, const Transition& t) {
    // Triggers are used up only when the transition is really taken, so one that is set early
    // waits until the rest of the conditions hold. Bools and numbers keep their values.
    for (const Condition& c : t.conditions) {
        if (c.parameter >= 0 && m_Parameters[c.parameter].type == AnimatorParameterType::Trigger) {
            m_Parameters[c.parameter].boolValue = false;
        }
    }
    // Must come before the fade is set up, because Enter clears fadeDuration.
    Enter(layer, t.to, 0.0f);
    // Without clips ApplyPose returns before it advances any fade, so a fade started here would
    // never end and IsInTransition would stay true.
    if (t.duration > 0.0f && m_Animated.HasClips()) {
        // Starts from the pose last written, so a transition taken in the middle of another fade
        // continues from the blended pose without a jump.
        const std::span<const AnimatedTransforms::Pose> shown = m_Animated.Written();
        std::copy(shown.begin(), shown.end(), layer.fadeFrom.begin());
        layer.fadeElapsed = 0.0f;
        layer.fadeDuration = t.duration;
    }
}

}  // namespace engine
