#pragma once

namespace Varkon::UserInterface {

// Registers the interface framework's components (UIManager, Panel, SafeArea,
// CanvasScalerSetting) with their designer fields, so content can place them.
void RegisterUITypes();

}  // namespace Varkon::UserInterface
