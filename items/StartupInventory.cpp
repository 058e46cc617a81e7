#include "items/StartupInventory.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "items/Inventory.h"
#include "items/ItemContainer.h"
#include "items/ItemDatabase.h"

namespace Varkon::Items {

void StartupInventory::ItemContainerStartupItems::Reflect(engine::Fields<ItemContainerStartupItems>& f) {
    f.Field("Name", &ItemContainerStartupItems::Name)
        .Field("StartupItems", &ItemContainerStartupItems::StartupItems);
}

void StartupInventory::Reflect(engine::Fields<StartupInventory>& f) {
    f.Field("m_ItemContainersStartupItems", &StartupInventory::m_ItemContainersStartupItems);
}

namespace {

// A random definition for the random methods; none when the category (or every category) is
// missing or empty, or there is no database.
const ItemInfo* PickRandom(const ItemGenerator& generator) {
    if (!ItemDatabase::AssetExists()) return nullptr;
    if (generator.GenerateMethod == ItemGenerator::Method::RandomFromCategory)
        return ItemDatabase::GetRandomItemFromCategory(generator.Category);
    const ItemCategory* category = ItemDatabase::GetRandomCategory();
    return category ? ItemDatabase::GetRandomItemFromCategory(category->Name()) : nullptr;
}

void Generate(const ItemGenerator& generator, ItemContainer& container) {
    if (generator.GenerateMethod == ItemGenerator::Method::Specific) {
        container.AddItem(generator.Name, generator.GetRandomCount());
        return;
    }
    const ItemInfo* info = PickRandom(generator);
    // The count is drawn after the item was picked, and only when one was found.
    if (info) container.AddItem(info->Id(), generator.GetRandomCount());
}

}  // namespace

void StartupInventory::OnEntityStart() {
    Inventory* inventory = GetComponent<Inventory>();
    if (!inventory) return;
    for (const ItemContainerStartupItems& record : m_ItemContainersStartupItems) {
        ItemContainer* container = inventory->GetContainerWithName(record.Name);
        if (!container) continue;
        for (const ItemGenerator& generator : record.StartupItems) Generate(generator, *container);
    }
}

}  // namespace Varkon::Items
