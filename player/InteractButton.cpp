/*
 * Reports a hold as a pair of onInteract calls, true then false. OnDisable sends the closing false
 * only while the button is held, so listeners get no stray release.
 */
#include "player/InteractButton.h"

#include "engine/content/Reflection.h"

void InteractButton::Reflect(engine::Fields<InteractButton>& f) {
    f.Field("onInteract", &InteractButton::onInteract).State("isPointerDown", &InteractButton::isPointerDown);
}

void InteractButton::OnPointerDown(const engine::PointerEventData&) {
    isPointerDown = true;
    onInteract.Invoke(true);
}

void InteractButton::OnPointerUp(const engine::PointerEventData&) {
    isPointerDown = false;
    onInteract.Invoke(false);
}

void InteractButton::OnDisable() {
    if (!isPointerDown) return;
    isPointerDown = false;
    onInteract.Invoke(false);
}
