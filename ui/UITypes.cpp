/*
 * Makes the interface components known to the content system, pairing each class with the name
 * content uses for it. Only components are registered; plain helper types such as
 * SafeArea::Dimension appear as fields of their owners instead.
 */
#include "ui/UITypes.h"

#include "engine/content/Reflection.h"
#include "ui/CanvasScalerSetting.h"
#include "ui/Panel.h"
#include "ui/SafeArea.h"
#include "ui/UI_Crosshair.h"
#include "ui/UI_CrosshairInfo.h"
#include "ui/UI_CrosshairManager.h"
#include "ui/UI_DamageGUI.h"
#include "ui/UI_HealsInfo.h"
#include "ui/UI_PlayerDeath.h"
#include "ui/UI_PlayerVitals.h"
#include "ui/UI_StatePose.h"
#include "ui/UI_WeaponInfo.h"
#include "ui/UIManager.h"

// The interface framework's components content files may name; each class's designer fields are in its own .cpp.

namespace Varkon::UserInterface {

void RegisterUITypes() {
    // The string is a separate literal, so renaming a C++ class does not change its content name.
    // Editing the string does, and content that still uses the old name would no longer match it.
    engine::RegisterType<UIManager>("UIManager");
    engine::RegisterType<Panel>("Panel");
    engine::RegisterType<SafeArea>("SafeArea");
    engine::RegisterType<CanvasScalerSetting>("CanvasScalerSetting");
    engine::RegisterType<UI_PlayerVitals>("UI_PlayerVitals");
    engine::RegisterType<UI_DamageGUI>("UI_DamageGUI");
    engine::RegisterType<UI_PlayerDeath>("UI_PlayerDeath");
    engine::RegisterType<UI_StatePose>("UI_StatePose");
    engine::RegisterType<UI_CrosshairInfo>("UI_CrosshairInfo");
    engine::RegisterType<UI_Crosshair>("UI_Crosshair");
    engine::RegisterType<UI_CrosshairManager>("UI_CrosshairManager");
    engine::RegisterType<UI_WeaponInfo>("UI_WeaponInfo");
    engine::RegisterType<UI_HealsInfo>("UI_HealsInfo");
}

}  // namespace Varkon::UserInterface
