/*
 * Latches pointer events into a flag for other code to poll; disabling the button also clears it.
 */
#include "player/FixedButton.h"

#include "engine/content/Reflection.h"

void FixedButton::Reflect(engine::Fields<FixedButton>& f) { f.State("Pressed", &FixedButton::Pressed); }

void FixedButton::OnPointerDown(const engine::PointerEventData&) { Pressed = true; }

void FixedButton::OnPointerUp(const engine::PointerEventData&) { Pressed = false; }
