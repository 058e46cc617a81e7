#include "game/HolsterCycler.h"

#include "engine/content/Reflection.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/ItemContainer.h"
#include "items/ItemSlot.h"

void HolsterCycler::Reflect(engine::Fields<HolsterCycler>& f) {
    f.Field("m_HolsterContainerName", &HolsterCycler::m_HolsterContainerName)
        .Method("SelectNext", &HolsterCycler::SelectNext);
}

void HolsterCycler::SelectNext() {
    Varkon::Player* player = Player();
    if (!player || player->Pause.Active()) return;
    Varkon::Inventory* inventory = player->Inventory().Get();
    Varkon::Items::ItemContainer* holster = inventory ? inventory->GetContainerWithName(m_HolsterContainerName) : nullptr;
    if (!holster) return;
    const int count = holster->Count();
    const int selected = holster->SelectedSlot.Get();
    for (int step = 1; step < count; ++step) {
        const int index = ((selected + step) % count + count) % count;
        if ((*holster)[index].HasItem()) {
            holster->SelectedSlot.Set(index);
            return;
        }
    }
}
