#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/content/DesignerEvent.h"

namespace engine {

// A control that raises m_OnClick when a pointer presses and releases over it while it is
// interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(Fields<Button>& f);

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks from code (keyboard, tests) go through the same checks.
    void Press();

    DesignerEvent<> m_OnClick;
};

}  // namespace engine
