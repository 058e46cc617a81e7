#pragma once

namespace Varkon::UserInterface {

// Registers the interface framework's components (UIManager, Panel, SafeArea,
// CanvasScalerSetting, UI_StatePose), the vitals display's (UI_PlayerVitals, UI_DamageGUI,
// UI_PlayerDeath) and the combat display's (the crosshair, its looks, the weapon panel, the heals
// counter) with their designer fields, so content can place them.
void RegisterUITypes();

}  // namespace Varkon::UserInterface
