#pragma once

#include <string>

#include "engine/content/ReflectionFwd.h"

namespace Varkon::Equipment {

// The names of the item properties weapons read: the rounds in the magazine, the name of the
// ammunition item a weapon consumes and the selected fire mode.
class ItemPropertiesDictionary {
public:
    static void Reflect(engine::Fields<ItemPropertiesDictionary>& f);

    const std::string& AmmoProperty() const { return m_AmmoProperty; }
    const std::string& AmmoTypeProperty() const { return m_AmmoTypeProperty; }
    const std::string& FireModeProperty() const { return m_FireModeProperty; }

private:
    std::string m_AmmoProperty = "Ammo";
    std::string m_AmmoTypeProperty = "Ammo Type";
    std::string m_FireModeProperty = "Fire Mode";
};

}  // namespace Varkon::Equipment
