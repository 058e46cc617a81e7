#pragma once

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorOverrideController.h"

namespace Varkon {

// A base state machine and the clips an item plays in place of some of its clips.
struct AnimationOverrideClips {
    static void Reflect(engine::Fields<AnimationOverrideClips>& f);

    engine::Ref<engine::RuntimeAnimatorController> m_Controller;
    std::vector<engine::AnimationClipOverride> m_Clips;
};

}  // namespace Varkon
