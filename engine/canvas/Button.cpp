/*
 * Turns a click of pointer button 0 into m_OnClick; calls from code join the same path at Press,
 * which holds the checks.
 */
#include "engine/canvas/Button.h"

#include "engine/content/Reflection.h"

namespace engine {

void Button::Reflect(Fields<Button>& f) {
    f.Base<Selectable>().Field("m_OnClick", &Button::m_OnClick).Method("Press", &Button::Press);
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button == 0) Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

}  // namespace engine
