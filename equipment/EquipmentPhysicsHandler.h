#pragma once

#include "engine/content/ReflectionFwd.h"
#include "framework/actors/PlayerComponent.h"

namespace Varkon::Equipment {

// The view model's procedural motion, on the equipment host's object. For now it only marks the
// place: the host finds it and hands it to the items; the springs that move the model arrive
// with the equipment motion.
class EquipmentPhysicsHandler : public PlayerComponent {
public:
    static void Reflect(engine::Fields<EquipmentPhysicsHandler>& f);
};

}  // namespace Varkon::Equipment
