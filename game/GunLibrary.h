#pragma once

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "game/MEquipmentItem.h"

// The weapon catalogue: the entries the weapon panel offers, by group, in list order. Pitons
// holds the pistols.
class GunLibrary : public engine::Asset {
public:
    static void Reflect(engine::Fields<GunLibrary>& f);

    explicit GunLibrary(std::string name = {}) : engine::Asset(std::move(name)) {}

    std::vector<MEquipmentItem> Rifles;
    std::vector<MEquipmentItem> Pitons;
    std::vector<MEquipmentItem> Grenades;
};
