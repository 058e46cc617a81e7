#include "equipment/EquipmentTypes.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"

namespace Varkon::Equipment {

void RegisterEquipmentTypes() {
    engine::RegisterType<Gun>("Gun");
    engine::RegisterType<GunInfo>("GunInfo");
}

}  // namespace Varkon::Equipment
