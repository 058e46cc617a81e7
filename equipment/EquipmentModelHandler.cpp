/*
 * Writes a field of view into the materials of an item's first-person model. SetModel and
 * SetSettings just store their references, so UpdateMaterialsFov has to be called after them for
 * the value to reach the materials. It takes the angle from the settings and passes it to
 * UpdateMaterialsFOV, which also accepts an angle from a caller. The settings name the shader
 * property too, so without them nothing is written.
 */
#include "equipment/EquipmentModelHandler.h"

#include "engine/content/Reflection.h"
#include "engine/render/Renderer.h"
#include "equipment/EquipmentModelInfo.h"

namespace Varkon::Equipment {

void EquipmentModelInfo::Reflect(engine::Fields<EquipmentModelInfo>& f) {
    // Positive and Max apply to TargetFOV, the field named just before them.
    f.Field("FovProperty", &EquipmentModelInfo::FovProperty)
        .Field("TargetFOV", &EquipmentModelInfo::TargetFOV).Positive("degrees").Max(180)
        .Field("SkinIDProperty", &EquipmentModelInfo::SkinIDProperty);
}

void EquipmentModelHandler::Reflect(engine::Fields<EquipmentModelHandler>& f) {
    f.Field("m_EquipmentModel", &EquipmentModelHandler::m_EquipmentModel)
        .Field("m_FPModelSettings", &EquipmentModelHandler::m_FPModelSettings)
        .State("m_CurrentSkinIndex", &EquipmentModelHandler::m_CurrentSkinIndex);
}

bool EquipmentModelHandler::HasSettings() const { return m_FPModelSettings.Get() != nullptr; }
float EquipmentModelHandler::TargetFOV() const {
    const EquipmentModelInfo* settings = m_FPModelSettings.Get();
    // A default-constructed info supplies the fallback, so the number is kept in one place, the
    // class's own initializer.
    return settings ? settings->TargetFOV : EquipmentModelInfo().TargetFOV;
}

// Skins are not carried yet, so the model keeps the look it was made with.
void EquipmentModelHandler::UpdateSkinIDProperty(const Items::Item*) {}

void EquipmentModelHandler::UpdateMaterialsFov() {
    if (HasSettings() && m_EquipmentModel.Get()) UpdateMaterialsFOV(TargetFOV());
}

void EquipmentModelHandler::UpdateMaterialsFOV(float fov) {
    const EquipmentModelInfo* settings = m_FPModelSettings.Get();
    const engine::Renderer* model = m_EquipmentModel.Get();
    if (!settings || !model) return;
    for (const engine::Ref<engine::Material>& material : model->GetSharedMaterials()) {
        // Empty material slots are skipped.
        if (engine::Material* m = material.Get()) m->SetFloat(settings->FovProperty, fov);
    }
}

float EquipmentModelHandler::GetMaterialFOV() const {
    const EquipmentModelInfo* settings = m_FPModelSettings.Get();
    const engine::Renderer* model = m_EquipmentModel.Get();
    const engine::Material* material = model ? model->GetSharedMaterial() : nullptr;
    // A model without a first material also gives 0, so 0 can mean that there was nothing to read.
    return settings && material ? material->GetFloat(settings->FovProperty) : 0.0f;
}
void EquipmentModelHandler::SetModel(engine::Renderer* model) { m_EquipmentModel = model; }
void EquipmentModelHandler::SetSettings(EquipmentModelInfo* settings) { m_FPModelSettings = settings; }

}  // namespace Varkon::Equipment
