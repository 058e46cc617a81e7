/*
 * Binds each canvas component and the Font asset to the string it is registered under, one
 * RegisterType call per type. A new canvas type needs its header included here and a line of its
 * own in the function.
 */
#include "engine/canvas/CanvasTypes.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Joystick.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/content/Reflection.h"

namespace engine {

void RegisterCanvasTypes() {
    // Graphic has no entry: its Populate is pure virtual, so an object of exactly that type cannot
    // be created.
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    RegisterType<CanvasScaler>("CanvasScaler");
    RegisterType<CanvasGroup>("CanvasGroup");
    RegisterType<Image>("Image");
    RegisterType<Text>("Text");
    RegisterType<Font>("Font");
    RegisterType<Button>("Button");
    RegisterType<Toggle>("Toggle");
    RegisterType<ToggleGroup>("ToggleGroup");
    RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterType<LayoutElement>("LayoutElement");
    RegisterType<EventSystem>("EventSystem");
    RegisterType<Joystick>("Joystick");
}

}  // namespace engine
