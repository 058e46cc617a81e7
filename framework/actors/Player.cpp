/*
 * Player's content fields are those inherited through Humanoid plus the camera reference.
 */
#include "framework/actors/Player.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void Player::Reflect(engine::Fields<Player>& f) {
    f.Base<Humanoid>().Field("m_PlayerCamera", &Player::m_PlayerCamera, "PlayerCamera");
}

}  // namespace Varkon
