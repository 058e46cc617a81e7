/*
 * Extends the Entity bus with the equipment, action and movement channels of a humanoid. These are
 * run-time state: Reflect exposes none of them to content files.
 */
#pragma once

#include <memory>

#include "framework/events/Activity.h"
#include "framework/actors/Entity.h"

namespace Varkon {

// An actor that walks, holds equipment and acts.
class Humanoid : public Entity {
public:
    static void Reflect(engine::Fields<Humanoid>& f);

    Value<float> MovementSpeedFactor{1.0f};
    Value<std::shared_ptr<Items::Item>> EquippedItem;
    // A reference without ownership, unlike EquippedItem, whose shared pointer keeps the item
    // alive.
    Value<engine::Ref<Equipment::EquipmentItem>> ActiveEquipmentItem;
    Value<bool> Interact{false};
    Attempt<std::shared_ptr<Items::Item>, bool> EquipItem;
    Attempt<std::shared_ptr<Items::Item>> SwapItem;
    Attempt<std::shared_ptr<Items::Item>> DropItem;
    Attempt<bool, int> UseItem;
    Activity<> Walk;
    Activity<> Run;
    Activity<> Crouch;
    Activity<> Prone;
    Activity<> Jump;
    Activity<> Aim;
    Activity<> Reload;
    Activity<> Healing;
};

}  // namespace Varkon
