#pragma once

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "framework/actors/PlayerComponent.h"

// Stands in for the hotbar on the touch panel: SelectNext selects the holster's next slot that
// holds an item after the selected one, wrapping round, through the holster's selected slot, so
// the holster selection takes it out. Nothing happens while the player is paused, without the
// named holster, or when no other slot holds an item.
class HolsterCycler final : public Varkon::PlayerComponent {
public:
    static void Reflect(engine::Fields<HolsterCycler>& f);

    void SelectNext();

    // The player inventory's container to step through.
    std::string m_HolsterContainerName = "Holster";
};
