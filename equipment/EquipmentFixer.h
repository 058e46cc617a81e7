#pragma once

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Varkon::Equipment {

class EquipmentItem;

// A designer's list of equipment items kept on an object for reference; nothing reads it.
class EquipmentFixer : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<EquipmentFixer>& f);

    std::vector<engine::Ref<EquipmentItem>> m_EquipmentItems;
};

}  // namespace Varkon::Equipment
