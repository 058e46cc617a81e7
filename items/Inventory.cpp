/*
 * Holds an actor's item containers and spreads item operations over them. The containers are built
 * from the designer's descriptions, and most calls make sure of that first through EnsureBuilt.
 * Two lists share ownership: m_SavableContainers has the built ones, while m_AllContainers starts
 * as a copy and is what AddContainer changes. A change in a listed container is passed on through
 * ContainerChanged, so joining or leaving the list goes together with adding or removing the
 * listener.
 */
#include "items/Inventory.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "framework/actors/Entity.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"

namespace Varkon {

// The inventory lives in Varkon, beside the actors that hold it.
void Inventory::Reflect(engine::Fields<Inventory>& f) {
    f.Field("m_InitialContainers", &Inventory::m_InitialContainers);
}

using Items::ItemContainer;

void Inventory::OnCreate() {
    // Done before the database check, so the entity knows its inventory even when this component
    // ends up disabled.
    if (Varkon::Entity* entity = Entity()) entity->SetInventory(engine::Ref<Inventory>(this));
    if (!Items::ItemDatabase::AssetExists()) {
        engine::Log::Error(this, "No ItemDatabase found, this storage component will be disabled!");
        SetEnabled(false);
        return;
    }
    InitiateContainers();
}

void Inventory::OnDestroy() {
    for (const ContainerPtr& container : m_AllContainers) {
        // The containers are shared and may outlive this object, so its listener must not stay
        // behind in them.
        container->Changed.RemoveListener({this, &Inventory::OnContainerChanged});
    }
    Varkon::Entity* entity = Entity();
    // Cleared only while the entity still points here; an inventory that has since taken this
    // one's place is left alone.
    if (entity && entity->Inventory().Handle() == GetHandle()) entity->SetInventory(nullptr);
}

void Inventory::InitiateContainers() {
    // A rebuild (never done by this class) would leave the old containers unheard.
    for (const ContainerPtr& container : m_AllContainers) {
        container->Changed.RemoveListener({this, &Inventory::OnContainerChanged});
    }
    m_SavableContainers.clear();
    for (const Items::ContainerGenerator& generator : m_InitialContainers) {
        ContainerPtr container = generator.GenerateContainer(GetTransform());
        container->Changed.AddListener({this, &Inventory::OnContainerChanged});
        m_SavableContainers.push_back(std::move(container));
    }
    // Copies the pointers and not the containers, so both lists see the same items.
    m_AllContainers = m_SavableContainers;
    m_Built = true;
}

void Inventory::EnsureBuilt() {
    // Lets callers use the inventory without caring whether its containers exist yet.
    if (!m_Built) InitiateContainers();
}

void Inventory::OnContainerChanged(const Items::ItemSlot& /*slot*/) {
    // A faulty listener must not break the item operation that is running.
    try {
        // An exception thrown by a listener ends here and is dropped without a log line.
        ContainerChanged.Send();
    } catch (...) {
    }
}

const Inventory::ContainerList& Inventory::Containers() {
    EnsureBuilt();
    return m_AllContainers;
}

// Reads the descriptions and not the containers, so it works before they are built and leaves out
// those added later by AddContainer.
std::vector<std::string> Inventory::GetAllContainerNames() const {
    std::vector<std::string> names;
    names.reserve(m_InitialContainers.Count());
    for (const Items::ContainerGenerator& generator : m_InitialContainers) names.push_back(generator.Name());
    return names;
}

// Containers are compared by pointer. Adding one twice or removing an unlisted one does nothing,
// which keeps a single listener on each. Removing a built container takes it out of
// m_AllContainers only; m_SavableContainers still holds it.
void Inventory::AddContainer(const ContainerPtr& itemContainer, bool add) {
    if (!itemContainer) return;
    EnsureBuilt();
    const auto found = std::find(m_AllContainers.begin(), m_AllContainers.end(), itemContainer);
    if (add && found == m_AllContainers.end()) {
        m_AllContainers.push_back(itemContainer);
        itemContainer->Changed.AddListener({this, &Inventory::OnContainerChanged});
    } else if (!add && found != m_AllContainers.end()) {
        m_AllContainers.erase(found);
        itemContainer->Changed.RemoveListener({this, &Inventory::OnContainerChanged});
    }
}

bool Inventory::HasContainerWithFlags(Flags flags) { return GetContainerWithFlags(flags) != nullptr; }

// The first match in list order wins, built containers before added ones. The pointer is not an
// owning one.
ItemContainer* Inventory::GetContainerWithFlags(Flags flags) {
    EnsureBuilt();
    for (const ContainerPtr& container : m_AllContainers) {
        if (Items::MatchesFlags(container->Flag(), flags)) return container.get();
    }
    return nullptr;
}

ItemContainer* Inventory::GetContainerWithName(std::string_view name) {
    EnsureBuilt();
    for (const ContainerPtr& container : m_AllContainers) {
        if (container->Name() == name) return container.get();
    }
    return nullptr;
}

// Goes on to the next matching container when one refuses the item, unlike the overloads by name
// and id, which try only the first match.
bool Inventory::AddItem(const std::shared_ptr<Items::Item>& item, Flags flags) {
    if (!item) return false;
    EnsureBuilt();
    for (const ContainerPtr& container : m_AllContainers) {
        if (Items::MatchesFlags(container->Flag(), flags) && container->AddItem(item)) return true;
    }
    return false;
}

bool Inventory::ItemExist(const Items::Item& item, Flags flags) {
    EnsureBuilt();
    return std::any_of(m_AllContainers.begin(), m_AllContainers.end(), [&](const ContainerPtr& container) {
        return Items::MatchesFlags(container->Flag(), flags) && container->ContainsItem1(item);
    });
}

int Inventory::AddItem(std::string_view itemName, int amountToAdd, Flags flags) {
    ItemContainer* container = GetContainerWithFlags(flags);
    // Returns what that one container reports; an amount it can't take is not offered to another.
    // Without a matching container the result is 0.
    return container ? container->AddItem(itemName, amountToAdd) : 0;
}

int Inventory::AddItem(int id, int amountToAdd, Flags flags) {
    ItemContainer* container = GetContainerWithFlags(flags);
    return container ? container->AddItem(id, amountToAdd) : 0;
}

bool Inventory::RemoveItem(const Items::Item* item) {
    if (!item) return false;
    EnsureBuilt();
    for (const ContainerPtr& container : m_AllContainers) {
        // Stops at the first container that reports a removal.
        if (container->RemoveItem(item)) return true;
    }
    return false;
}

// Takes items from the matching containers in turn until the amount is reached. For 5 items, a
// first container that gives 2 leaves 3 to ask of the next. The result is below the amount when
// the containers run out, and 0 for an amount below 1.
template <class Remove>
int Inventory::RemoveAcross(int amountToRemove, Flags flags, Remove remove) {
    EnsureBuilt();
    int removed = 0;
    if (amountToRemove < 1) return 0;
    for (const ContainerPtr& container : m_AllContainers) {
        if (!Items::MatchesFlags(container->Flag(), flags)) continue;
        removed += remove(*container, amountToRemove - removed);
        if (removed == amountToRemove) break;
    }
    return removed;
}

int Inventory::RemoveItemsWithID(int id, int amountToRemove, Flags flags) {
    // The lambda picks the container's overload by id; the walk and the count stay in
    // RemoveAcross.
    return RemoveAcross(amountToRemove, flags,
                        [id](ItemContainer& container, int amount) { return container.RemoveItem(id, amount); });
}

int Inventory::RemoveItemsWithName(std::string_view itemName, int amountToRemove, Flags flags) {
    return RemoveAcross(amountToRemove, flags, [itemName](ItemContainer& container, int amount) {
        return container.RemoveItem(itemName, amount);
    });
}

// Takes no flags, so the sum covers every listed container, including added ones.
int Inventory::GetItemCount(std::string_view itemName) {
    EnsureBuilt();
    int count = 0;
    for (const ContainerPtr& container : m_AllContainers) count += container->GetItemCount(itemName);
    return count;
}

int Inventory::GetItemCount(int id) {
    EnsureBuilt();
    int count = 0;
    for (const ContainerPtr& container : m_AllContainers) count += container->GetItemCount(id);
    return count;
}

// Being const, it can't build the containers, so it finds nothing before they exist. It searches
// only m_SavableContainers: an item in a container added later gives null, even though
// GetItemCount counts it.
Items::ItemSlot* Inventory::GetItemSlot(const Items::Item* item) const {
    if (!item) return nullptr;
    for (const ContainerPtr& container : m_SavableContainers) {
        const int index = container->GetPositionOfItem(item);
        if (index >= 0) return container->SlotAt(index);
    }
    return nullptr;
}

}  // namespace Varkon
