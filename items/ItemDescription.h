#pragma once

#include <string>

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::Items {

// A free text attached to an item by designers.
struct ItemDescription {
    std::string Description;

    static void Reflect(engine::Fields<ItemDescription>& f);
};

}  // namespace Varkon::Items
