/*
 * Tints a target graphic according to whether the control is disabled, pressed, hovered or idle.
 * Pointer events change two counters and then call ApplyState, which picks the colour and starts
 * the fade. Changes that come without an event, such as a canvas group being switched, are found
 * by comparing with m_WasInteractable in OnUpdate.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Reflect(Fields<Selectable>& f) {
    f.Field("m_Interactable", &Selectable::m_Interactable)
        .Field("m_TargetGraphic", &Selectable::m_TargetGraphic)
        .Field("m_NormalColor", &Selectable::m_NormalColor)
        .Field("m_HighlightedColor", &Selectable::m_HighlightedColor)
        .Field("m_PressedColor", &Selectable::m_PressedColor)
        .Field("m_DisabledColor", &Selectable::m_DisabledColor)
        .Field("m_FadeDuration", &Selectable::m_FadeDuration).Min(0, "seconds")
        .Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    if (!m_Interactable) return false;
    // The walk starts at the control's own object and goes up to the root; one enabled group that
    // is not interactable is enough to block it.
    for (const GameObject* go = GetGameObject(); go; go = go->GetParentObject()) {
        for (const auto& c : go->GetComponentList()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group && group->IsEnabled() && !group->m_Interactable) return false;
        }
    }
    return true;
}

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    ApplyState(false);
}

Color Selectable::StateColor() const {
    // The order sets the priority: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return m_DisabledColor;
    if (m_Pressing > 0) return m_PressedColor;
    if (m_Hovering > 0) return m_HighlightedColor;
    return m_NormalColor;
}

void Selectable::ApplyState(bool instant) {
    // Recorded before the check for a graphic, so that OnUpdate sees the change as handled even
    // when there is nothing to tint.
    m_WasInteractable = IsInteractable();
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    g->CrossFadeColor(StateColor(), instant ? 0.0f : m_FadeDuration, true, true);
}

void Selectable::OnEnable() {
    // Counts left from before a disable would otherwise keep the control looking hovered or
    // pressed.
    m_Hovering = m_Pressing = 0;
    ApplyState(true);
}

void Selectable::OnUpdate() {
    // A canvas group switched above us changes the state without any pointer event.
    if (IsInteractable() != m_WasInteractable) ApplyState(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++m_Hovering;
    ApplyState(false);
}
void Selectable::OnPointerExit(const PointerEventData&) {
    if (m_Hovering > 0) --m_Hovering;
    ApplyState(false);
}
void Selectable::OnPointerDown(const PointerEventData&) {
    // A count and not a flag, because several pointers can press at once: with two down and one
    // lifted, it is 1 and the pressed colour stays.
    ++m_Pressing;
    ApplyState(false);
}
void Selectable::OnPointerUp(const PointerEventData&) {
    // After OnEnable has cleared the counts, a release from an earlier press can still arrive; the
    // check keeps the count from going below zero.
    if (m_Pressing > 0) --m_Pressing;
    ApplyState(false);
}

}  // namespace engine
