#pragma once

#include "framework/actors/EntityComponent.h"

namespace Varkon {

class Player;

// A part of the local player. It derives from EntityComponent directly, not from
// HumanoidComponent.
class PlayerComponent : public EntityComponent {
public:
    Varkon::Player* Player();

private:
    engine::Ref<Varkon::Player> m_Player;
};

}  // namespace Varkon
