#pragma once

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Varkon {
class ItemPickup;
namespace Equipment {
class EquipmentItem;
}  // namespace Equipment
}  // namespace Varkon

// One entry of the weapon catalogue: what the weapon panel shows, what the equipment host equips
// and what the save data counts by name. Header-only, so the equipment host reads entries without
// linking the game library; Reflect is defined with the catalogue (game/GunLibrary.cpp).
class MEquipmentItem {
public:
    static void Reflect(engine::Fields<MEquipmentItem>& f);

    // The first-person equipment; its object's name is the card's caption.
    engine::Ref<Varkon::Equipment::EquipmentItem> equipmentItem;
    // When set, the equipment host ends this pickup's interaction after equipping.
    engine::Ref<Varkon::ItemPickup> itemPickup;
    // The item's name in the item database; also the entry's id in save data and analytics.
    std::string m_Item;
    // The card's picture.
    engine::Ref<engine::Sprite> icon;
    std::string description;
    // Locked until a rewarded advertisement has been shown.
    bool isVideoReward = false;
};
