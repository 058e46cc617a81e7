#pragma once

#include <memory>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorOverrideController.h"

namespace engine {
class Animator;
}  // namespace engine

namespace Varkon {

// A base state machine and the clips an item plays in place of some of its clips.
struct AnimationOverrideClips {
    static void Reflect(engine::Fields<AnimationOverrideClips>& f);

    engine::Ref<engine::RuntimeAnimatorController> m_Controller;
    std::vector<engine::AnimationClipOverride> m_Clips;
};

// Makes `clips` the animator's controller: an override controller of the base with the pairs
// applied in order, built into `cached` (kept by the caller, so installing again allocates
// nothing and an animator already running it is left alone). Without a base controller nothing
// changes.
void InstallOverrides(engine::Animator& animator, const AnimationOverrideClips& clips,
                      std::unique_ptr<engine::AnimatorOverrideController>& cached);

}  // namespace Varkon
