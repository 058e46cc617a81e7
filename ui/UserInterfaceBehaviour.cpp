/*
 * Gives interface behaviours their way to the player: UIManager finds and keeps the root, Player
 * asks that root, and PlayerStorage asks that player. A missing link anywhere in the chain comes
 * back as an empty result, so callers must check for it.
 */
#include "ui/UserInterfaceBehaviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "framework/actors/Player.h"
#include "ui/UIManager.h"

namespace Varkon::UserInterface {

void UserInterfaceBehaviour::Reflect(engine::Fields<UserInterfaceBehaviour>&) {}

UIManager* UserInterfaceBehaviour::UIManager() {
    if (UserInterface::UIManager* cached = m_UIManager.Get()) return cached;
    UserInterface::UIManager* found = GetComponentInChildren<UserInterface::UIManager>(true);
    // Ancestors are searched only when nothing below matched, so a root beneath this object wins
    // over one above.
    if (!found) found = GetComponentInParent<UserInterface::UIManager>(true);
    m_UIManager = found;
    return found;
}

Player* UserInterfaceBehaviour::Player() {
    UserInterface::UIManager* root = UIManager();
    return root ? root->Player() : nullptr;
}

engine::Ref<Varkon::Inventory> UserInterfaceBehaviour::PlayerStorage() {
    Varkon::Player* player = Player();
    return player ? player->Inventory() : engine::Ref<Varkon::Inventory>();
}

}  // namespace Varkon::UserInterface
