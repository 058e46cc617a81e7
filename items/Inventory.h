#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/actors/EntityComponent.h"
#include "framework/events/Message.h"
#include "items/ContainerGenerator.h"
#include "items/ItemContainer.h"
#include "items/ItemContainerFlags.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// An actor's containers and the item operations across them. The containers are built from the
// designer list m_InitialContainers when the component is created (or on first use), and the
// component becomes its actor's inventory (Entity::Inventory()) until it is destroyed.
//
// Operations that take a flag mask use the containers whose flag lies inside the mask
// (Items::MatchesFlags), in order. ContainerChanged is sent whenever a slot of any listened
// container changes; a listener that throws does not break the item operation that caused it.
class Inventory : public EntityComponent {
public:
    using ContainerPtr = std::shared_ptr<Items::ItemContainer>;
    using ContainerList = std::vector<ContainerPtr>;
    using Flags = Items::ItemContainerFlags;

    static void Reflect(engine::Fields<Inventory>& f);

    Message<> ContainerChanged;

    // The built containers followed by those added with AddContainer (builds them first).
    const ContainerList& Containers();
    Items::ContainerGeneratorList StartupContainers() const { return m_InitialContainers; }
    std::vector<std::string> GetAllContainerNames() const;
    // The designer list, for code that sets up an inventory before it is built.
    Items::ContainerGeneratorList& InitialContainers() { return m_InitialContainers; }

    // Adds (once) or removes a container of someone else's; the built list never changes.
    void AddContainer(const ContainerPtr& itemContainer, bool add);

    bool HasContainerWithFlags(Flags flags);
    // The first matching container, or none.
    Items::ItemContainer* GetContainerWithFlags(Flags flags);
    // The first container with exactly this name, or none.
    Items::ItemContainer* GetContainerWithName(std::string_view name);

    // Offers the item object to each matching container in turn; true at the first that takes it.
    bool AddItem(const std::shared_ptr<Items::Item>& item, Flags flags);
    // Whether a matching container holds an item of the same kind.
    bool ItemExist(const Items::Item& item, Flags flags);
    // Only the first matching container is tried; 0 when none matches.
    int AddItem(std::string_view itemName, int amountToAdd, Flags flags);
    int AddItem(int id, int amountToAdd, Flags flags);
    // Removes this very object from the first container holding it, whatever its flag.
    bool RemoveItem(const Items::Item* item);
    // Units removed across the matching containers in order (less when fewer are held).
    int RemoveItemsWithID(int id, int amountToRemove, Flags flags);
    int RemoveItemsWithName(std::string_view itemName, int amountToRemove, Flags flags);

    // Over all containers, whatever their flag.
    int GetItemCount(std::string_view itemName);
    int GetItemCount(int id);

    // The first slot holding this very object among the built containers (not those added with
    // AddContainer); none when not held or not built yet. Does not build the containers.
    Items::ItemSlot* GetItemSlot(const Items::Item* item) const;

    bool IsBuilt() const { return m_Built; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitiateContainers();
    void EnsureBuilt();
    void OnContainerChanged(const Items::ItemSlot& slot);
    template <class Remove>
    int RemoveAcross(int amountToRemove, Flags flags, Remove remove);

    Items::ContainerGeneratorList m_InitialContainers;
    ContainerList m_SavableContainers;
    ContainerList m_AllContainers;
    bool m_Built = false;
};

}  // namespace Varkon
