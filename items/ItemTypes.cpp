/*
 * Binds the item classes' members to the keys their data is loaded under, and registers the types
 * the engine looks up by name. Each Reflect lists one class, and nested data is described by the
 * Reflect of its own type. The strings are the data format: a member can be renamed freely, but
 * changing its string cuts it off from existing content.
 */
#include "items/ItemTypes.h"

#include "engine/content/Reflection.h"
#include "items/ContainerGenerator.h"
#include "items/Inventory.h"
#include "items/ItemCategory.h"
#include "items/ItemDatabase.h"
#include "items/ItemDescription.h"
#include "items/ItemGenerator.h"
#include "items/ItemInfo.h"
#include "items/ItemPropertyDefinition.h"
#include "items/ItemPropertyInfo.h"
#include "items/StartupInventory.h"

// The designer fields of the item data, in one place: these names are the keys of
// content/items/ItemDatabase.json and of the inventory components in prefabs.

namespace Varkon::Items {

// These keys have no m_ prefix, unlike those of ItemPropertyInfo, so entries of the two lists are
// not interchangeable.
void ItemPropertyDefinition::Reflect(engine::Fields<ItemPropertyDefinition>& f) {
    f.Field("Name", &ItemPropertyDefinition::Name).Field("Type", &ItemPropertyDefinition::Type);
}

// m_UseRandomValue chooses between m_FixedValue and m_RandomValueRange, but only for Integer and
// Float; Boolean and ItemId read the fixed value even when it is set.
void ItemPropertyInfo::Reflect(engine::Fields<ItemPropertyInfo>& f) {
    f.Field("m_Name", &ItemPropertyInfo::m_Name)
        .Field("m_Type", &ItemPropertyInfo::m_Type)
        .Field("m_FixedValue", &ItemPropertyInfo::m_FixedValue)
        .Field("m_UseRandomValue", &ItemPropertyInfo::m_UseRandomValue)
        .Field("m_RandomValueRange", &ItemPropertyInfo::m_RandomValueRange);
}

// The category is stored here as a plain name, separate from the ItemCategory whose m_Items holds
// the definition.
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

// OnLoaded is hooked in here because its indexes point into m_Categories: they can be built only
// once the list is filled.
void ItemDatabase::Reflect(engine::Fields<ItemDatabase>& f) {
    f.Field("m_Categories", &ItemDatabase::m_Categories)
        .Field("m_ItemProperties", &ItemDatabase::m_ItemProperties)
        .AfterLoad(&ItemDatabase::OnLoaded);
}

void ContainerGenerator::Reflect(engine::Fields<ContainerGenerator>& f) {
    f.Field("m_Name", &ContainerGenerator::m_Name)
        .Field("m_Flag", &ContainerGenerator::m_Flag)
        .Field("m_Size", &ContainerGenerator::m_Size)
        .Field("m_OneStackPerItem", &ContainerGenerator::m_OneStackPerItem)
        .Field("m_ValidCategories", &ContainerGenerator::m_ValidCategories)
        .Field("m_RequiredProperties", &ContainerGenerator::m_RequiredProperties);
}

void ItemGenerator::IntRange::Reflect(engine::Fields<IntRange>& f) {
    f.Field("x", &IntRange::x).Field("y", &IntRange::y);
}

// GenerateMethod decides which keys count: Specific uses Name, RandomFromCategory uses Category,
// and Random uses neither. CountRange applies to all three.
void ItemGenerator::Reflect(engine::Fields<ItemGenerator>& f) {
    f.Field("GenerateMethod", &ItemGenerator::GenerateMethod)
        .Field("Category", &ItemGenerator::Category)
        .Field("Name", &ItemGenerator::Name)
        .Field("CountRange", &ItemGenerator::CountRange);
}

// Name must match a container of the inventory, or the record is skipped. StartupItems are added
// in list order.
void StartupInventory::ItemContainerStartupItems::Reflect(engine::Fields<ItemContainerStartupItems>& f) {
    f.Field("Name", &ItemContainerStartupItems::Name)
        .Field("StartupItems", &ItemContainerStartupItems::StartupItems);
}

void StartupInventory::Reflect(engine::Fields<StartupInventory>& f) {
    f.Field("m_ItemContainersStartupItems", &StartupInventory::m_ItemContainersStartupItems);
}

// Only the data asset and the two components are registered by name; the other classes here appear
// as parts of them.
void RegisterItemTypes() {
    engine::RegisterType<ItemDatabase>("ItemDatabase");
    engine::RegisterType<Inventory>("Inventory");
    engine::RegisterType<StartupInventory>("StartupInventory");
}

}  // namespace Varkon::Items

// The inventory lives in Varkon, beside the actors that hold it.
void Varkon::Inventory::Reflect(engine::Fields<Inventory>& f) {
    f.Field("m_InitialContainers", &Inventory::m_InitialContainers);
}
