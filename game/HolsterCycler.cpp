/*
 * Moves the holster's selection to another occupied slot. SelectNext, exposed by name through
 * Reflect, looks up the player, inventory and container on each call and keeps no result between
 * calls.
 */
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
    const int selected = holster->SelectedSlot.Get();
    const int next = holster->NextOccupiedSlot(selected, 1);
    // A negative index or the slot already selected leaves SelectedSlot untouched.
    if (next >= 0 && next != selected) holster->SelectedSlot.Set(next);
}
