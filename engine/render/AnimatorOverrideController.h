#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

namespace engine {

// One replacement: states that play `m_Original` play `m_Override` instead, for `m_Length`
// seconds (0 keeps the state's length).
struct AnimationClipOverride {
    std::string m_Original;
    std::string m_Override;
    float m_Length = 0.0f;
    static void Reflect(Fields<AnimationClipOverride>& f);
};

// A base controller's state machine with some of its clips replaced, so weapons can share one
// machine. Overrides apply in order: a later pair for the same original clip replaces an earlier
// one; an override clip is never itself overridden. Keyframed override clips are listed in its own
// m_Clips or in its base's.
// A data asset ({"kind": "asset", "type": "AnimatorOverrideController"}).
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::string name = {}) : RuntimeAnimatorController(std::move(name)) {}
    static void Reflect(Fields<AnimatorOverrideController>& f);

    RuntimeAnimatorController* GetRuntimeAnimatorController() const { return m_Controller.Get(); }
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller) { m_Controller = controller; }

    // Appends the pairs to the overrides (they apply after those already held).
    void ApplyOverrides(const std::vector<AnimationClipOverride>& overrides);
    const std::vector<AnimationClipOverride>& GetOverrides() const { return m_Overrides; }
    // The clip `original` plays as: the last override for it, else `original` itself.
    std::string_view GetOverride(std::string_view original) const;

    const RuntimeAnimatorController* GetDefinition() const override;
    std::string_view ResolveClip(std::string_view clip, float& length) const override;
    AnimationClip* FindClip(std::string_view name) const override;

private:
    Ref<RuntimeAnimatorController> m_Controller;
    std::vector<AnimationClipOverride> m_Overrides;
};

}  // namespace engine
