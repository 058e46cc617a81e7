/*
 * Reflects a list of equipment item references, so content files can fill it.
 */
#include "equipment/EquipmentFixer.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentItem.h"

namespace Varkon::Equipment {

void EquipmentFixer::Reflect(engine::Fields<EquipmentFixer>& f) {
    f.Field("m_EquipmentItems", &EquipmentFixer::m_EquipmentItems);
}

}  // namespace Varkon::Equipment
