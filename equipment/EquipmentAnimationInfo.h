#pragma once

#include <memory>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "equipment/AnimationOverrideClips.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
}  // namespace engine

namespace Varkon::Equipment {

// The animation overrides of one item: those played by the item's own animator and those the
// arms play while the item is held.
class EquipmentAnimationInfo : public engine::Asset {
public:
    static void Reflect(engine::Fields<EquipmentAnimationInfo>& f);

    explicit EquipmentAnimationInfo(std::string name = {});
    ~EquipmentAnimationInfo() override;

    void AssignEquipmentAnimation(engine::Animator* animator);
    void AssignArmAnimations(engine::Animator* animator);

    // Only with an animator and a base controller: makes `clips` the animator's controller, as an
    // override controller of the base with the pairs applied in order. For this asset's own two
    // records the override controller is built on first use and kept, so equipping again
    // allocates nothing and an animator already running it is left as it is.
    void AssignAnimations(engine::Animator* animator, const AnimationOverrideClips& clips);

    AnimationOverrideClips m_EquipmentClips;
    AnimationOverrideClips m_FPArmsClips;

private:
    std::unique_ptr<engine::AnimatorOverrideController> m_EquipmentOverride;
    std::unique_ptr<engine::AnimatorOverrideController> m_FPArmsOverride;
    std::unique_ptr<engine::AnimatorOverrideController> m_OtherOverride;
};

}  // namespace Varkon::Equipment
