#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace Varkon::Items {
class Item;
}  // namespace Varkon::Items

namespace Varkon::Equipment {

class EquipmentModelInfo;

// The model part of an equipment item: the renderer of its first-person model and the settings
// that say which field of view it renders with.
//
// Skins are not carried yet: HasSkins() is false, so the skin calls leave the model as it is.
class EquipmentModelHandler {
public:
    static void Reflect(engine::Fields<EquipmentModelHandler>& f);

    // Whether settings are set; without them the model keeps its materials as they are.
    bool HasSettings() const;
    // The settings' field of view; 45 without settings.
    float TargetFOV() const;
    bool HasSkins() const { return false; }

    // Picks the skin the item's skin property names (nothing while skins are not carried).
    void UpdateSkinIDProperty(const Items::Item* item);
    // The next skin in turn (nothing while skins are not carried).
    void UpdateSkin() {}

    // Sets the settings' field of view on the model's materials, when settings and model are set.
    void UpdateMaterialsFov();
    void UpdateMaterialsFOV(float fov);
    // The field-of-view property of the model's first material; 0 without settings or model.
    float GetMaterialFOV() const;

    void SetModel(engine::Renderer* model);
    void SetSettings(EquipmentModelInfo* settings);

private:
    engine::Ref<engine::Renderer> m_EquipmentModel;
    engine::Ref<EquipmentModelInfo> m_FPModelSettings;
    int m_CurrentSkinIndex = 0;
};

}  // namespace Varkon::Equipment
