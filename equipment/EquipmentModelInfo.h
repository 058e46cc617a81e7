#pragma once

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"

namespace Varkon::Equipment {

// How an item's first-person model is drawn: the field of view its materials render with (a
// float property of the first-person shader) and the item property that names its skin.
class EquipmentModelInfo : public engine::Asset {
public:
    static void Reflect(engine::Fields<EquipmentModelInfo>& f);

    explicit EquipmentModelInfo(std::string name = {}) : engine::Asset(std::move(name)) {}

    std::string FovProperty = "_FOV";
    float TargetFOV = 45.0f;
    std::string SkinIDProperty = "Skin ID";
};

}  // namespace Varkon::Equipment
