#include "equipment/EquipmentModelHandler.h"

#include "engine/content/Reflection.h"
#include "engine/render/Renderer.h"
#include "equipment/EquipmentModelInfo.h"

namespace Varkon::Equipment {

void EquipmentModelInfo::Reflect(engine::Fields<EquipmentModelInfo>& f) {
    f.Field("FovProperty", &EquipmentModelInfo::FovProperty)
        .Field("TargetFOV", &EquipmentModelInfo::TargetFOV)
        .Field("SkinIDProperty", &EquipmentModelInfo::SkinIDProperty);
}

void EquipmentModelHandler::Reflect(engine::Fields<EquipmentModelHandler>& f) {
    f.Field("m_EquipmentModel", &EquipmentModelHandler::m_EquipmentModel)
        .Field("m_FPModelSettings", &EquipmentModelHandler::m_FPModelSettings)
        .State("m_CurrentSkinIndex", &EquipmentModelHandler::m_CurrentSkinIndex);
}

bool EquipmentModelHandler::HasSettings() const { return m_FPModelSettings.Get() != nullptr; }
float EquipmentModelHandler::TargetFOV() const { return 45.0f; }
void EquipmentModelHandler::UpdateSkinIDProperty(const Items::Item*) {}
void EquipmentModelHandler::UpdateMaterialsFov() {}
void EquipmentModelHandler::UpdateMaterialsFOV(float) {}
float EquipmentModelHandler::GetMaterialFOV() const { return 0.0f; }
void EquipmentModelHandler::SetModel(engine::Renderer* model) { m_EquipmentModel = model; }
void EquipmentModelHandler::SetSettings(EquipmentModelInfo* settings) { m_FPModelSettings = settings; }

}  // namespace Varkon::Equipment
