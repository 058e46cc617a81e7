/*
 * Holds the description of a container and builds containers from it on request.
 */
#include "items/ContainerGenerator.h"

#include <utility>

#include "items/ItemContainer.h"

namespace Varkon::Items {

ContainerGenerator::ContainerGenerator(std::string name, ItemContainerFlags flag, int size, bool oneStackPerItem,
                                       std::vector<std::string> validCategories,
                                       std::vector<std::string> requiredProperties)
    : m_Name(std::move(name)),
      m_Flag(flag),
      m_Size(size),
      m_OneStackPerItem(oneStackPerItem),
      m_ValidCategories(std::move(validCategories)),
      m_RequiredProperties(std::move(requiredProperties)) {}

// The members are passed without moving them, so one description can build many separate
// containers. ItemContainer takes size and parent before the flag, unlike the constructor above.
std::shared_ptr<ItemContainer> ContainerGenerator::GenerateContainer(engine::Transform* parent) const {
    return std::make_shared<ItemContainer>(m_Name, m_Size, parent, m_Flag, m_OneStackPerItem, m_ValidCategories,
                                           m_RequiredProperties);
}

}  // namespace Varkon::Items
