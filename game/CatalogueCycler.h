#pragma once

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "framework/actors/PlayerComponent.h"

class GunLibrary;
class MEquipmentItem;

// Stands in for the weapon panel: raises the catalogue's equip event for the next entry in turn
// (the rifles, then the pistols, then the grenades, wrapping round), locked or not, when its
// input button goes down or a touch button calls EquipNext. Nothing happens while the player is
// paused or the catalogue is empty.
class CatalogueCycler final : public Varkon::PlayerComponent {
public:
    static void Reflect(engine::Fields<CatalogueCycler>& f);

    void EquipNext();
    // The entry the next EquipNext raises; none for an empty or missing catalogue.
    const MEquipmentItem* NextEntry() const;

    engine::Ref<GunLibrary> m_Library;
    // The named input button (settings/InputSettings.json); empty reads no button.
    std::string m_Button = "NextCatalogueWeapon";

protected:
    void OnUpdate() override;

private:
    int EntryCount() const;
    const MEquipmentItem* Entry(int index) const;

    int m_NextIndex = 0;
};
