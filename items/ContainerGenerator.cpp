#include "items/ContainerGenerator.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "items/ItemContainer.h"

namespace Varkon::Items {

void ContainerGenerator::Reflect(engine::Fields<ContainerGenerator>& f) {
    f.Field("m_Name", &ContainerGenerator::m_Name)
        .Field("m_Flag", &ContainerGenerator::m_Flag)
        .Field("m_Size", &ContainerGenerator::m_Size)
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

std::shared_ptr<ItemContainer> ContainerGenerator::GenerateContainer(engine::Transform* parent) const {
    return std::make_shared<ItemContainer>(m_Name, m_Size, parent, m_Flag, m_OneStackPerItem, m_ValidCategories,
                                           m_RequiredProperties);
}

}  // namespace Varkon::Items
