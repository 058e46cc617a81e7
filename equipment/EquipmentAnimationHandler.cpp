/*
 * Installs two sets of clip overrides through InstallOverrides: the item's own in Initialize, the
 * arms' on each OnSelected, because the arms' animator may have been given another controller
 * since. Initialize has to run first, as OnSelected finds the arms through the item stored there.
 */
#include "equipment/EquipmentAnimationHandler.h"

#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "equipment/FPArmsHandler.h"

namespace Varkon::Equipment {

void EquipmentAnimationHandler::Reflect(engine::Fields<EquipmentAnimationHandler>& f) {
    f.Field("m_EquipmentClips", &EquipmentAnimationHandler::m_EquipmentClips)
        .Field("m_FPArmsClips", &EquipmentAnimationHandler::m_FPArmsClips);
}

EquipmentAnimationHandler::EquipmentAnimationHandler() = default;
EquipmentAnimationHandler::~EquipmentAnimationHandler() = default;

void EquipmentAnimationHandler::Initialize(EquipmentItem& equipmentItem) {
    m_EItem = &equipmentItem;
    if (engine::Animator* animator = equipmentItem.Animator()) InstallOverrides(*animator, m_EquipmentClips, m_EquipmentOverride);
}

void EquipmentAnimationHandler::OnSelected() {
    const EquipmentItem* item = m_EItem.Get();
    const EquipmentHandler* handler = item ? item->EHandler() : nullptr;
    const FPArmsHandler* arms = handler ? handler->FPArmsHandler() : nullptr;
    // A missing item, handler, arms or animator ends the lookup with null, and the arms keep the
    // controller they have.
    if (engine::Animator* animator = arms ? arms->Animator() : nullptr) {
        InstallOverrides(*animator, m_FPArmsClips, m_FPArmsOverride);
    }
}

}  // namespace Varkon::Equipment
