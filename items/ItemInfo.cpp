/*
 * Maps an item definition's private members to named content fields, with the stack size marked
 * positive.
 */
#include "items/ItemInfo.h"

#include "engine/content/Reflection.h"

namespace Varkon::Items {

void ItemInfo::Reflect(engine::Fields<ItemInfo>& f) {
    // An m_Id left at 0 is valid here, since the database assigns one.
    f.Field("m_Name", &ItemInfo::m_Name)
        .Field("m_Id", &ItemInfo::m_Id)
        .Field("m_Category", &ItemInfo::m_Category)
        .Path("m_Icon", &ItemInfo::m_Icon)
        .Field("m_Description", &ItemInfo::m_Description)
        .Field("m_Pickup", &ItemInfo::m_Pickup, "ItemPickup")
        .Field("m_StackSize", &ItemInfo::m_StackSize).Positive()
        .Field("m_Properties", &ItemInfo::m_Properties);
}

}  // namespace Varkon::Items
