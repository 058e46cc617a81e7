#pragma once

namespace Varkon::Equipment {

// Makes the equipment's components and data assets content types.
void RegisterEquipmentTypes();

}  // namespace Varkon::Equipment
