#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "framework/motion/EquipmentPhysicsModules.h"

namespace Varkon::Equipment {

// The motion tuning of one item's view model (sway, jump, landing and step impulses). The item
// refers to it; the equipment motion reads it.
class EquipmentPhysicsInfo : public engine::Asset, public EquipmentPhysicsInfoModules {
public:
    static void Reflect(engine::Fields<EquipmentPhysicsInfo>& f);

    explicit EquipmentPhysicsInfo(std::string name = {}) : engine::Asset(std::move(name)) {}

    SwayModule Sway;
    JumpModule Jump;
    FallImpactModule FallImpact;
    StepForceModule StepForce;
};

}  // namespace Varkon::Equipment
