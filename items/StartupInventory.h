#pragma once

#include <string>
#include <vector>

#include "framework/actors/EntityComponent.h"
#include "items/ItemGenerator.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Items {

// Fills the inventory on the same object with designer-chosen items when the actor starts.
// Records naming a container the inventory lacks are skipped; without an inventory nothing
// happens.
class StartupInventory : public EntityComponent {
public:
    struct ItemContainerStartupItems {
        static void Reflect(engine::Fields<ItemContainerStartupItems>& f);
        std::string Name;
        ItemGeneratorList StartupItems;
    };

    static void Reflect(engine::Fields<StartupInventory>& f);

    void OnEntityStart() override;

    std::vector<ItemContainerStartupItems>& Records() { return m_ItemContainersStartupItems; }

private:
    std::vector<ItemContainerStartupItems> m_ItemContainersStartupItems;
};

}  // namespace Varkon::Items
