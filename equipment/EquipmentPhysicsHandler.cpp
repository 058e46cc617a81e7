/*
 * Names the motion settings of an item's view model for reflection, one field per motion module;
 * the handler itself has no members and so lists no fields.
 */
#include "equipment/EquipmentPhysicsHandler.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentPhysicsInfo.h"

namespace Varkon::Equipment {

void EquipmentPhysicsHandler::Reflect(engine::Fields<EquipmentPhysicsHandler>&) {}

void EquipmentPhysicsInfo::Reflect(engine::Fields<EquipmentPhysicsInfo>& f) {
    f.Field("Sway", &EquipmentPhysicsInfo::Sway)
        .Field("Jump", &EquipmentPhysicsInfo::Jump)
        .Field("FallImpact", &EquipmentPhysicsInfo::FallImpact)
        .Field("StepForce", &EquipmentPhysicsInfo::StepForce);
}

}  // namespace Varkon::Equipment
