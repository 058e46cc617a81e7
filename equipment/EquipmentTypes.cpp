#include "equipment/EquipmentTypes.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"

namespace Varkon::Equipment {

void RegisterEquipmentTypes() {}

}  // namespace Varkon::Equipment
