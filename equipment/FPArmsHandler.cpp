/*
 * Keeps the first-person arms in step with the equipment. While created, the component listens to
 * the equipment handler's OnChangeItem and answers by writing the current item's target field of
 * view into the materials of both arms. UpdateArms is separate and runs on a caller's request,
 * swapping the arms' materials for those of another look.
 */
#include "equipment/FPArmsHandler.h"

#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "framework/effects/ItemSelection.h"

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
void FPArmsHandler::SetEquipmentHandler(EquipmentHandler* handler) {
    Listen(false);
    m_EquipmentHandler = handler;
    // Before creation the handler is just stored, and OnCreate starts the listening.
    if (IsCreated()) Listen(true);
}

void FPArmsHandler::UpdateArms(int& selectedArmsIndex) {
    // Select advances the caller's index through the reference, so the caller has to keep it
    // between calls. Without a look to choose, the arms stay unchanged.
    const FPArmsInfo* arms = ItemSelection::Select(m_FPArms, selectedArmsIndex, ItemSelection::Method::Sequence);
    if (!arms) return;
    CopyMaterials(arms->LeftArm.Get(), m_LeftArm.Get());
    CopyMaterials(arms->RightArm.Get(), m_RightArm.Get());
}

void FPArmsHandler::UpdateFOV() {
    const EquipmentHandler* handler = m_EquipmentHandler.Get();
    const EquipmentItem* item = handler ? handler->EquipmentItem() : nullptr;
    // With no item attached, the materials keep the last value written.
    if (!item) return;
    const float fov = item->EModel().TargetFOV();
    for (const engine::Renderer* arm : {m_LeftArm.Get(), m_RightArm.Get()}) {
        if (!arm) continue;
        for (const engine::Ref<engine::Material>& material : arm->GetSharedMaterials()) {
            if (engine::Material* m = material.Get()) m->SetFloat(m_FovProperty, fov);
        }
    }
}

void FPArmsHandler::OnCreate() { Listen(true); }
void FPArmsHandler::OnDestroy() { Listen(false); }

void FPArmsHandler::Listen(bool listen) {
    // Detaches from the handler that was really listened to, which may differ from
    // m_EquipmentHandler once that has been replaced. Doing this first on each call also keeps a
    // repeated Listen(true) from adding a second listener.
    if (EquipmentHandler* listened = m_Listened.Get()) listened->OnChangeItem.RemoveListener({this, &FPArmsHandler::UpdateFOV});
    m_Listened = nullptr;
    if (!listen) return;
    EquipmentHandler* handler = m_EquipmentHandler.Get();
    if (!handler) return;
    handler->OnChangeItem.AddListener({this, &FPArmsHandler::UpdateFOV});
    m_Listened = handler;
}

void FPArmsHandler::CopyMaterials(const engine::Renderer* source, engine::Renderer* target) {
    // An arm missing from the look leaves the matching target with the materials it has.
    if (source && target) target->SetSharedMaterials(source->GetSharedMaterials());
}

}  // namespace Varkon::Equipment
