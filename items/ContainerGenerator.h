#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ReorderableArray.h"
#include "items/ItemContainerFlags.h"

namespace engine {
class Transform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Items {

class ItemContainer;

// Designer data describing one container of an inventory.
class ContainerGenerator {
public:
    ContainerGenerator() = default;
    ContainerGenerator(std::string name, ItemContainerFlags flag, int size, bool oneStackPerItem = false,
                       std::vector<std::string> validCategories = {}, std::vector<std::string> requiredProperties = {});

    static void Reflect(engine::Fields<ContainerGenerator>& f);

    // The most slots a described container gets: slots are made up front, so a mistyped size
    // would otherwise make billions. A larger m_Size is a warning naming the container and gets
    // this many.
    static constexpr int kMaxSize = 1000;

    const std::string& Name() const { return m_Name; }
    int Size() const { return m_Size; }

    // A new container built from this description, owned by the object of `parent`.
    std::shared_ptr<ItemContainer> GenerateContainer(engine::Transform* parent) const;

private:
    std::string m_Name;
    ItemContainerFlags m_Flag = static_cast<ItemContainerFlags>(0);
    int m_Size = 1;
    bool m_OneStackPerItem = false;
    std::vector<std::string> m_ValidCategories;
    std::vector<std::string> m_RequiredProperties;
};

using ContainerGeneratorList = engine::ReorderableArray<ContainerGenerator>;

}  // namespace Varkon::Items
