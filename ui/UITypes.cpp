#include "ui/UITypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Font.h"
#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "ui/CanvasScalerSetting.h"
#include "ui/Panel.h"
#include "ui/SafeArea.h"
#include "ui/UIManager.h"
#include "ui/UI_Spring.h"
#include "ui/UserInterfaceBehaviour.h"

// The designer fields of the interface framework, in one place: these names are the keys content
// files use.

namespace Varkon::UserInterface {

void UserInterfaceBehaviour::Reflect(engine::Fields<UserInterfaceBehaviour>&) {}

void UIManager::Reflect(engine::Fields<UIManager>& f) {
    f.Field("m_Canvas", &UIManager::m_Canvas)
        .Field("m_AutoMoveKey", &UIManager::m_AutoMoveKey)
        .Field("m_MainFont", &UIManager::m_MainFont);
}

void Panel::Reflect(engine::Fields<Panel>& f) {
    f.Field("m_ShowOnAwake", &Panel::m_ShowOnAwake)
        .Field("m_CanvasGroup", &Panel::m_CanvasGroup)
        .Field("m_Animator", &Panel::m_Animator)
        .Field("m_DefaultSpeed", &Panel::m_DefaultSpeed)
        .Field("m_ShowSpeed", &Panel::m_ShowSpeed)
        .Field("m_HideSpeed", &Panel::m_HideSpeed)
        .Field("m_RefreshSpeed", &Panel::m_RefreshSpeed)
        .Field("m_ShowSound", &Panel::m_ShowSound)
        .Field("m_ShowAudio", &Panel::m_ShowAudio)
        .Field("m_ShowSoundVolume", &Panel::m_ShowSoundVolume);
}

void UI_SpringForce::Reflect(engine::Fields<UI_SpringForce>& f) {
    f.Field("Force", &UI_SpringForce::Force).Field("Distribution", &UI_SpringForce::Distribution);
}

void UI_Spring::Data::Reflect(engine::Fields<Data>& f) {
    f.Field("Stiffness", &Data::Stiffness).Field("Damping", &Data::Damping);
}

void SafeArea::Dimension::Reflect(engine::Fields<Dimension>& f) {
    f.Field("min", &Dimension::min).Field("max", &Dimension::max);
}

void SafeArea::Reflect(engine::Fields<SafeArea>& f) {
    f.Field("isHorizontal", &SafeArea::isHorizontal)
        .Field("horizontalDimension", &SafeArea::horizontalDimension)
        .Field("isVertical", &SafeArea::isVertical)
        .Field("verticalDimension", &SafeArea::verticalDimension);
}

void CanvasScalerSetting::Reflect(engine::Fields<CanvasScalerSetting>&) {}

void RegisterUITypes() {
    engine::RegisterType<UIManager>("UIManager");
    engine::RegisterType<Panel>("Panel");
    engine::RegisterType<SafeArea>("SafeArea");
    engine::RegisterType<CanvasScalerSetting>("CanvasScalerSetting");
}

}  // namespace Varkon::UserInterface
