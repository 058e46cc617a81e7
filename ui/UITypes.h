#pragma once

namespace Varkon::UserInterface {

// Registers the interface framework's components (UIManager, Panel, SafeArea,
// CanvasScalerSetting) and the vitals display's (UI_PlayerVitals, UI_DamageGUI, UI_PlayerDeath)
// with their designer fields, so content can place them.
void RegisterUITypes();

}  // namespace Varkon::UserInterface
