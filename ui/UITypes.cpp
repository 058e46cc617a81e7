/*
 * Ties string keys to member pointers, one Reflect function per type, and then registers the
 * placeable components by name. Each Reflect chains Field calls on the object it is given; being a
 * static member, it can name private members of its own class. A key is a separate string from the
 * member it points at: the member can be renamed freely, but changing the string cuts off content
 * that uses the old one. State that the code fills in while running is left out of the lists shown
 * here.
 */
#include "ui/UITypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/render/Animator.h"
#include "ui/CanvasScalerSetting.h"
#include "ui/ImageFader.h"
#include "ui/Panel.h"
#include "ui/PlayerStatHUD.h"
#include "ui/SafeArea.h"
#include "ui/UI_DamageGUI.h"
#include "ui/UI_PlayerDeath.h"
#include "ui/UI_PlayerVitals.h"
#include "ui/UIManager.h"
#include "ui/UI_Spring.h"
#include "ui/UserInterfaceBehaviour.h"

// The designer fields of the interface framework, in one place: these names are the keys content
// files use.

namespace Varkon::UserInterface {

// The one data member, m_UIManager, is a cache filled by searching the tree, so there is nothing
// for a designer to set.
void UserInterfaceBehaviour::Reflect(engine::Fields<UserInterfaceBehaviour>&) {}

// The player and the behaviour list have no keys because AttachToPlayer fills them. A missing
// m_Canvas is logged there, and the attachment still goes ahead.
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

// Distribution counts fixed steps. UI_Spring::AddForce caps it at kQueueLength, so 250 acts like
// 100.
void UI_SpringForce::Reflect(engine::Fields<UI_SpringForce>& f) {
    f.Field("Force", &UI_SpringForce::Force).Field("Distribution", &UI_SpringForce::Distribution);
}

// Both values are per axis. In each fixed step the velocity is multiplied by 1 - Damping, so a
// damping of 0.25 keeps 75% of it.
void UI_Spring::Data::Reflect(engine::Fields<Data>& f) {
    f.Field("Stiffness", &Data::Stiffness).Field("Damping", &Data::Damping);
}

void SafeArea::Dimension::Reflect(engine::Fields<Dimension>& f) {
    f.Field("min", &Dimension::min).Field("max", &Dimension::max);
}

// These keys carry no m_ prefix, unlike those of the other components, and must stay spelled as
// they are.
void SafeArea::Reflect(engine::Fields<SafeArea>& f) {
    f.Field("isHorizontal", &SafeArea::isHorizontal)
        .Field("horizontalDimension", &SafeArea::horizontalDimension)
        .Field("isVertical", &SafeArea::isVertical)
        .Field("verticalDimension", &SafeArea::verticalDimension);
}

void CanvasScalerSetting::Reflect(engine::Fields<CanvasScalerSetting>&) {}

// Not registered by name below: UI_PlayerVitals holds two of these by value, so health and stamina
// each have their own full set of these settings.
void PlayerStatHUD::Reflect(engine::Fields<PlayerStatHUD>& f) {
    f.Field("m_StatBar", &PlayerStatHUD::m_StatBar)
        .Field("m_StatBarBG", &PlayerStatHUD::m_StatBarBG)
        .Field("m_StatColorOverTime", &PlayerStatHUD::m_StatColorOverTime)
        .Field("m_FastChangeBarEnabled", &PlayerStatHUD::m_FastChangeBarEnabled)
        .Field("m_FastChangeThreshold", &PlayerStatHUD::m_FastChangeThreshold)
        .Field("m_FastChangeBarStay", &PlayerStatHUD::m_FastChangeBarStay)
        .Field("m_FastChangeBarSpeed", &PlayerStatHUD::m_FastChangeBarSpeed)
        .Field("m_FastChangeBar", &PlayerStatHUD::m_FastChangeBar)
        .Field("m_AnimateStatBarBG", &PlayerStatHUD::m_AnimateStatBarBG)
        .Field("m_StatBGAnimSpeed", &PlayerStatHUD::m_StatBGAnimSpeed)
        .Field("m_StatBGColorOverTime", &PlayerStatHUD::m_StatBGColorOverTime);
}

void UI_PlayerVitals::Reflect(engine::Fields<UI_PlayerVitals>& f) {
    // The base lists no fields of its own, so the two bars are the only keys. The attached player
    // and the list of active bars are rebuilt at each attachment.
    f.Base<UserInterfaceBehaviour>()
        .Field("m_HealthHUD", &UI_PlayerVitals::m_HealthHUD)
        .Field("m_StaminaHUD", &UI_PlayerVitals::m_StaminaHUD);
}

// UI_DamageGUI holds two faders by value, so the blood overlay and the hit marker are tuned
// independently.
void ImageFader::Reflect(engine::Fields<ImageFader>& f) {
    f.Field("m_Image", &ImageFader::m_Image)
        .Field("m_MinAlpha", &ImageFader::m_MinAlpha)
        .Field("m_FadeInSpeed", &ImageFader::m_FadeInSpeed)
        .Field("m_FadeOutSpeed", &ImageFader::m_FadeOutSpeed)
        .Field("m_FadeOutPause", &ImageFader::m_FadeOutPause);
}

// The distance is a whole number, 128 unless content sets it, and is converted to float when the
// marker is placed.
void UI_DamageGUI::Reflect(engine::Fields<UI_DamageGUI>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_BloodScreenFader", &UI_DamageGUI::m_BloodScreenFader)
        .Field("m_DamageIndicatorRT", &UI_DamageGUI::m_DamageIndicatorRT)
        .Field("m_DamageIndicatorFader", &UI_DamageGUI::m_DamageIndicatorFader)
        .Field("m_DamageIndicatorDistance", &UI_DamageGUI::m_DamageIndicatorDistance);
}

void UI_PlayerDeath::Reflect(engine::Fields<UI_PlayerDeath>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_CanvasGroup", &UI_PlayerDeath::m_CanvasGroup)
        .Field("m_FadeSpeed", &UI_PlayerDeath::m_FadeSpeed);
}

// Only components that content places are listed. A new one needs both a Reflect above and a line
// here; value types such as ImageFader need only the Reflect.
void RegisterUITypes() {
    engine::RegisterType<UIManager>("UIManager");
    engine::RegisterType<Panel>("Panel");
    engine::RegisterType<SafeArea>("SafeArea");
    engine::RegisterType<CanvasScalerSetting>("CanvasScalerSetting");
    engine::RegisterType<UI_PlayerVitals>("UI_PlayerVitals");
    engine::RegisterType<UI_DamageGUI>("UI_DamageGUI");
    engine::RegisterType<UI_PlayerDeath>("UI_PlayerDeath");
}

}  // namespace Varkon::UserInterface
