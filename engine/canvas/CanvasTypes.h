#pragma once

namespace engine {

// Registers the canvas components (Canvas, CanvasScaler, RectTransform, Image, Text, Button,
// Toggle, ToggleGroup, CanvasGroup, the layout groups, LayoutElement, EventSystem, Joystick) and
// the Font asset with their designer fields. Calling it again is harmless.
void RegisterCanvasTypes();

}  // namespace engine
