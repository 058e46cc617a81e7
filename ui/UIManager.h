#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "framework/events/Activity.h"
#include "framework/scene/InterfaceLinks.h"
#include "framework/events/Message.h"
#include "framework/events/Value.h"

namespace engine {
class Canvas;
class Font;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {
class Player;
}

namespace Varkon::UserInterface {

class UserInterfaceBehaviour;

// The interface root of a map scene: owns the display canvas and, when the game manager hands
// it the scene's player, attaches every interface behaviour of its tree to that player.
class UIManager final : public engine::Behaviour, public IPlayerInterfaceRoot {
public:
    static void Reflect(engine::Fields<UIManager>& f);

    Value<bool> Dragging{false};
    Value<bool> DraggingItem{false};
    // A primary press or touch began this frame, anywhere on the screen.
    Message<> PointerDown;
    Activity<> OnConsoleOpened;
    // Started and stopped by the item wheel; screen effects listen to it.
    Activity<> ItemWheel;

    // Makes sure the canvas shows, gathers the behaviours of this tree on the first call (inactive
    // ones included, in hierarchy order), then runs OnAttachment on all of them before
    // OnPostAttachment on any. Later calls reuse the behaviours gathered the first time.
    void AttachToPlayer(Varkon::Player* player) override;

    Varkon::Player* Player() const;
    engine::Canvas* Canvas() const;
    engine::Font* MainFont() const;
    engine::KeyCode AutoMoveKey() const { return m_AutoMoveKey; }
    void SetCanvas(engine::Canvas* canvas);

protected:
    void OnUpdate() override;

private:
    void GatherBehaviours();

    engine::Ref<Varkon::Player> m_Player;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::KeyCode m_AutoMoveKey = engine::KeyCode::None;
    engine::Ref<engine::Font> m_MainFont;
    std::vector<engine::Ref<UserInterfaceBehaviour>> m_UIBehaviours;
};

}  // namespace Varkon::UserInterface
