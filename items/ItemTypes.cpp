#include "items/ItemTypes.h"

#include "engine/content/Reflection.h"
#include "items/ItemCategory.h"
#include "items/ItemDatabase.h"
#include "items/ItemDescription.h"
#include "items/ItemInfo.h"
#include "items/ItemPropertyDefinition.h"
#include "items/ItemPropertyInfo.h"

// The designer fields of the item data, in one place: these names are the keys of
// content/items/ItemDatabase.json.

namespace Varkon::Items {

void ItemPropertyDefinition::Reflect(engine::Fields<ItemPropertyDefinition>& f) {
    f.Field("Name", &ItemPropertyDefinition::Name).Field("Type", &ItemPropertyDefinition::Type);
}

void ItemPropertyInfo::Reflect(engine::Fields<ItemPropertyInfo>& f) {
    f.Field("m_Name", &ItemPropertyInfo::m_Name)
        .Field("m_Type", &ItemPropertyInfo::m_Type)
        .Field("m_FixedValue", &ItemPropertyInfo::m_FixedValue)
        .Field("m_UseRandomValue", &ItemPropertyInfo::m_UseRandomValue)
        .Field("m_RandomValueRange", &ItemPropertyInfo::m_RandomValueRange);
}

void ItemInfo::Reflect(engine::Fields<ItemInfo>& f) {
    f.Field("m_Name", &ItemInfo::m_Name)
        .Field("m_Id", &ItemInfo::m_Id)
        .Field("m_Category", &ItemInfo::m_Category)
        .Field("m_Icon", &ItemInfo::m_Icon, "Sprite")
        .Field("m_Description", &ItemInfo::m_Description)
        .Field("m_Pickup", &ItemInfo::m_Pickup, "ItemPickup")
        .Field("m_StackSize", &ItemInfo::m_StackSize)
        .Field("m_Properties", &ItemInfo::m_Properties);
}

void ItemCategory::Reflect(engine::Fields<ItemCategory>& f) {
    f.Field("m_Name", &ItemCategory::m_Name).Field("m_Items", &ItemCategory::m_Items);
}

void ItemDescription::Reflect(engine::Fields<ItemDescription>& f) { f.Field("Description", &ItemDescription::Description); }

void ItemDatabase::Reflect(engine::Fields<ItemDatabase>& f) {
    f.Field("m_Categories", &ItemDatabase::m_Categories)
        .Field("m_ItemProperties", &ItemDatabase::m_ItemProperties)
        .AfterLoad(&ItemDatabase::OnLoaded);
}

void RegisterItemTypes() { engine::RegisterType<ItemDatabase>("ItemDatabase"); }

}  // namespace Varkon::Items
