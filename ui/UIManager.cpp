/*
 * Connects the interface behaviours below this object to a player and announces primary presses.
 * AttachToPlayer is the entry point: it activates the canvas object if needed, fills the behaviour
 * list, stores the player and then runs the two attachment passes. Separately, each frame's update
 * turns a new press into a PointerDown message.
 */
#include "ui/UIManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Font.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/actors/Player.h"
#include "ui/UserInterfaceBehaviour.h"

namespace Varkon::UserInterface {

void UIManager::Reflect(engine::Fields<UIManager>& f) {
    f.Field("m_Canvas", &UIManager::m_Canvas)
        .Field("m_AutoMoveKey", &UIManager::m_AutoMoveKey)
        .Field("m_MainFont", &UIManager::m_MainFont);
}

void UIManager::AttachToPlayer(Varkon::Player* player) {
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        if (!canvas->IsActiveAndEnabled()) canvas->GetGameObject()->SetActive(true);
    } else {
        // A setup error, but the behaviours can still follow the player without a display.
        engine::Log::Error(this, "UIManager: no canvas is assigned (m_Canvas); the interface is attached without one.");
    }
    // An empty list is the only sign that nothing was gathered, so a tree without behaviours is
    // searched again on each call.
    if (m_UIBehaviours.empty()) GatherBehaviours();
    // Stored before the passes so that a behaviour calling Player() from its attachment hooks gets
    // the new player.
    m_Player = player;
    // Two passes: what a behaviour sets up in the first may be used by any other in the second.
    for (const auto& behaviour : m_UIBehaviours) {
        if (UserInterfaceBehaviour* b = behaviour.Get()) b->OnAttachment();
    }
    for (const auto& behaviour : m_UIBehaviours) {
        // The reference is resolved again because a behaviour may have been destroyed during the
        // first pass.
        if (UserInterfaceBehaviour* b = behaviour.Get()) b->OnPostAttachment();
    }
}

void UIManager::GatherBehaviours() {
    std::vector<UserInterfaceBehaviour*> found;
    GetComponentsInChildren(found, true);
    m_UIBehaviours.reserve(found.size());
    for (UserInterfaceBehaviour* b : found) m_UIBehaviours.emplace_back(b);
}

Varkon::Player* UIManager::Player() const { return m_Player.Get(); }
engine::Canvas* UIManager::Canvas() const { return m_Canvas.Get(); }
engine::Font* UIManager::MainFont() const { return m_MainFont.Get(); }
void UIManager::SetCanvas(engine::Canvas* canvas) { m_Canvas = canvas; }

void UIManager::OnUpdate() {
    if (engine::EventSystem::PrimaryPressThisFrame()) PointerDown.Send();
}

}  // namespace Varkon::UserInterface
