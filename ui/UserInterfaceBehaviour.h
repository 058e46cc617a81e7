#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/actors/ActorTypes.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {
class Player;
}

namespace Varkon::UserInterface {

class UIManager;

// Base of every heads-up display behaviour. A behaviour reaches the player only through the
// interface root above or below it; the root calls the two attachment passes on every behaviour
// of its tree each time it is handed a player.
class UserInterfaceBehaviour : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UserInterfaceBehaviour>& f);

    // The interface root: this object and its descendants first, then this object and its
    // ancestors (inactive ones included). Kept once found; a miss is searched again next time.
    UserInterface::UIManager* UIManager();
    // The root's player; none without a root or before the first attachment.
    Varkon::Player* Player();
    // The attached player's inventory; none without a player or when it has none.
    engine::Ref<Varkon::Inventory> PlayerStorage();

    // First pass of an attachment: subscribe to what other behaviours may need in the second.
    virtual void OnAttachment() {}
    // Second pass, after every behaviour has had OnAttachment: subscribe to the player.
    virtual void OnPostAttachment() {}

private:
    engine::Ref<UserInterface::UIManager> m_UIManager;
};

}  // namespace Varkon::UserInterface
