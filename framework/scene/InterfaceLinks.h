#pragma once

#include <string_view>

// What the game manager asks of managers that live in layers above the framework. The interface
// root and the analytics manager implement these and register their types by name ("UIManager",
// "FirebaseManager"); the game manager finds them through the type registry.
namespace Varkon {

class Player;

class IPlayerInterfaceRoot {
public:
    virtual ~IPlayerInterfaceRoot() = default;
    virtual void AttachToPlayer(Player* player) = 0;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void TrackEvent(std::string_view eventName) = 0;
};

namespace UserInterface {
class UIManager;
}

}  // namespace Varkon
