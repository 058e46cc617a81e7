#pragma once

#include "engine/canvas/PointerEventData.h"
#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

// The hold-to-interact button: onInteract(true) when pressed, onInteract(false) when released
// (wired to the player input's Interact).
class InteractButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static void Reflect(engine::Fields<InteractButton>& f);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    engine::DesignerEvent<bool> onInteract;
    bool isPointerDown = false;

protected:
    // Hidden while held (the prompt went away): the hold ends with it.
    void OnDisable() override;
};
