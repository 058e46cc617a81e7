/*
 * Ties text names to the members of a catalogue entry and to the catalogue's three lists of
 * entries, so the engine's reflection can reach them.
 */
#include "game/GunLibrary.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentItem.h"

void MEquipmentItem::Reflect(engine::Fields<MEquipmentItem>& f) {
    f.Field("equipmentItem", &MEquipmentItem::equipmentItem)
        .Field("itemPickup", &MEquipmentItem::itemPickup, "ItemPickup")
        .Field("m_Item", &MEquipmentItem::m_Item)
        .Field("icon", &MEquipmentItem::icon, "Sprite")
        .Field("description", &MEquipmentItem::description)
        .Field("isVideoReward", &MEquipmentItem::isVideoReward);
}

// The name "Pitons" is the key for the pistol list and has to match the content as spelled.
void GunLibrary::Reflect(engine::Fields<GunLibrary>& f) {
    f.Field("Rifles", &GunLibrary::Rifles).Field("Pitons", &GunLibrary::Pitons).Field("Grenades", &GunLibrary::Grenades);
}
