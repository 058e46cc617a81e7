/*
 * Turns a designer's description of a container into a live ItemContainer. The description is only
 * read, so one generator can build any number of separate containers.
 */
#include "items/ContainerGenerator.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "items/ItemContainer.h"

namespace Varkon::Items {

// The range given to m_Size uses the same kMaxSize that GenerateContainer enforces, so the two
// limits move together.
void ContainerGenerator::Reflect(engine::Fields<ContainerGenerator>& f) {
    f.Field("m_Name", &ContainerGenerator::m_Name)
        .Field("m_Flag", &ContainerGenerator::m_Flag)
        .Field("m_Size", &ContainerGenerator::m_Size).Range(0, kMaxSize)
        .Field("m_OneStackPerItem", &ContainerGenerator::m_OneStackPerItem)
        .Field("m_ValidCategories", &ContainerGenerator::m_ValidCategories)
        .Field("m_RequiredProperties", &ContainerGenerator::m_RequiredProperties);
}

ContainerGenerator::ContainerGenerator(std::string name, ItemContainerFlags flag, int size, bool oneStackPerItem,
                                       std::vector<std::string> validCategories,
                                       std::vector<std::string> requiredProperties)
    : m_Name(std::move(name)),
      m_Flag(flag),
      m_Size(size),
      m_OneStackPerItem(oneStackPerItem),
      m_ValidCategories(std::move(validCategories)),
      m_RequiredProperties(std::move(requiredProperties)) {}

// Copies the description into settings, which are then moved into the new container; the lists
// here stay whole for the next call.
std::shared_ptr<ItemContainer> ContainerGenerator::GenerateContainer(engine::Transform* parent) const {
    ItemContainerSettings settings;
    settings.name = m_Name;
    settings.size = m_Size;
    // A size of 5000 is logged and becomes 1000, while Size() goes on returning 5000. A null
    // parent only leaves the warning without an object.
    if (m_Size > kMaxSize) {
        engine::Log::Warning(parent ? parent->GetGameObject() : nullptr,
                             "Container '{0}': m_Size {1} is above {2} slots; it gets {2}.", m_Name, m_Size, kMaxSize);
        settings.size = kMaxSize;
    }
    settings.flag = m_Flag;
    settings.oneStackPerItem = m_OneStackPerItem;
    settings.validCategories = m_ValidCategories;
    settings.requiredProperties = m_RequiredProperties;
    return std::make_shared<ItemContainer>(std::move(settings), parent);
}

}  // namespace Varkon::Items
