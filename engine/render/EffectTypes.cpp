/*
 * Binds the effect and animation classes to the names content uses for them, so that loaded data
 * can name a type by string.
 */
#include "engine/render/EffectTypes.h"

#include "engine/content/Reflection.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorOverrideController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"

namespace engine {

// Asset data carries these strings as its "type", so renaming one here means changing the assets
// that use it.
void RegisterEffectTypes() {
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<PostProcessProfile>("PostProcessProfile");
    RegisterType<PostProcessVolume>("PostProcessVolume");
    RegisterType<Animator>("Animator");
    RegisterType<RuntimeAnimatorController>("RuntimeAnimatorController");
    RegisterType<AnimatorOverrideController>("AnimatorOverrideController");
    RegisterType<AnimationClip>("AnimationClip");
}

}  // namespace engine
