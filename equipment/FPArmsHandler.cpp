#include "equipment/FPArmsHandler.h"

#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "equipment/EquipmentHandler.h"

namespace Varkon::Equipment {

void FPArmsInfo::Reflect(engine::Fields<FPArmsInfo>& f) {
    f.Field("Name", &FPArmsInfo::Name).Field("LeftArm", &FPArmsInfo::LeftArm).Field("RightArm", &FPArmsInfo::RightArm);
}

void FPArmsHandler::Reflect(engine::Fields<FPArmsHandler>& f) {
    f.Field("m_Animator", &FPArmsHandler::m_Animator)
        .Field("m_EquipmentHandler", &FPArmsHandler::m_EquipmentHandler)
        .Field("m_FovProperty", &FPArmsHandler::m_FovProperty)
        .Field("m_LeftArm", &FPArmsHandler::m_LeftArm)
        .Field("m_RightArm", &FPArmsHandler::m_RightArm)
        .Field("m_FPArms", &FPArmsHandler::m_FPArms);
}

engine::Animator* FPArmsHandler::Animator() const { return m_Animator.Get(); }
void FPArmsHandler::SetAnimator(engine::Animator* animator) { m_Animator = animator; }
void FPArmsHandler::SetEquipmentHandler(EquipmentHandler* handler) { m_EquipmentHandler = handler; }
void FPArmsHandler::UpdateArms(int&) {}
void FPArmsHandler::UpdateFOV() {}
void FPArmsHandler::OnCreate() {}
void FPArmsHandler::OnDestroy() {}
void FPArmsHandler::Listen(bool) {}
void FPArmsHandler::CopyMaterials(const engine::Renderer*, engine::Renderer*) {}

}  // namespace Varkon::Equipment
