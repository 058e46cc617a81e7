/*
 * Builds override controllers from a base controller and a list of clip pairs and hands them to
 * animators. InstallOverrides does the work for a cache its caller owns, and
 * EquipmentAnimationInfo picks which of its caches goes with the record it is given.
 */
#include "equipment/EquipmentAnimationInfo.h"

#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorOverrideController.h"

namespace Varkon {

void AnimationOverrideClips::Reflect(engine::Fields<AnimationOverrideClips>& f) {
    f.Field("m_Controller", &AnimationOverrideClips::m_Controller).Field("m_Clips", &AnimationOverrideClips::m_Clips);
}

void InstallOverrides(engine::Animator& animator, const AnimationOverrideClips& clips,
                      std::unique_ptr<engine::AnimatorOverrideController>& cached) {
    engine::RuntimeAnimatorController* base = clips.m_Controller.Get();
    if (!base) return;
    // The base and the pairs are read only while the cache is empty, so edits to the clips show up
    // only after the caller resets it.
    if (!cached) {
        cached = std::make_unique<engine::AnimatorOverrideController>(base->GetName() + " Override");
        cached->SetRuntimeAnimatorController(base);
        cached->ApplyOverrides(clips.m_Clips);
    }
    if (animator.GetRuntimeAnimatorController() != cached.get()) animator.SetRuntimeAnimatorController(cached.get());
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
void EquipmentAnimationInfo::AssignAnimations(engine::Animator* animator, const AnimationOverrideClips& clips) {
    if (!animator || !clips.m_Controller.Get()) return;
    // Records are told apart by address, not by content: a copy of m_EquipmentClips counts as a
    // foreign record and is built again on each call.
    if (&clips == &m_EquipmentClips) return InstallOverrides(*animator, clips, m_EquipmentOverride);
    if (&clips == &m_FPArmsClips) return InstallOverrides(*animator, clips, m_FPArmsOverride);
    // Someone else's record: built afresh each time.
    m_OtherOverride.reset();
    // With the cache emptied, InstallOverrides reads this record instead of keeping the pairs of
    // the one before.
    InstallOverrides(*animator, clips, m_OtherOverride);
}

}  // namespace Varkon::Equipment
