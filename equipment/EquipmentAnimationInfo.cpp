#include "equipment/EquipmentAnimationInfo.h"

#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorOverrideController.h"

namespace Varkon {

void AnimationOverrideClips::Reflect(engine::Fields<AnimationOverrideClips>& f) {
    f.Field("m_Controller", &AnimationOverrideClips::m_Controller).Field("m_Clips", &AnimationOverrideClips::m_Clips);
}

}  // namespace Varkon

namespace Varkon::Equipment {

void EquipmentAnimationInfo::Reflect(engine::Fields<EquipmentAnimationInfo>& f) {
    f.Field("m_EquipmentClips", &EquipmentAnimationInfo::m_EquipmentClips)
        .Field("m_FPArmsClips", &EquipmentAnimationInfo::m_FPArmsClips);
}

EquipmentAnimationInfo::EquipmentAnimationInfo(std::string name) : engine::Asset(std::move(name)) {}
EquipmentAnimationInfo::~EquipmentAnimationInfo() = default;

void EquipmentAnimationInfo::AssignEquipmentAnimation(engine::Animator* animator) {
    AssignAnimations(animator, m_EquipmentClips);
}
void EquipmentAnimationInfo::AssignArmAnimations(engine::Animator* animator) { AssignAnimations(animator, m_FPArmsClips); }
void EquipmentAnimationInfo::AssignAnimations(engine::Animator*, const AnimationOverrideClips&) {}
engine::AnimatorOverrideController* EquipmentAnimationInfo::OverrideFor(const AnimationOverrideClips&) { return nullptr; }

}  // namespace Varkon::Equipment
