/*
 * Lists the designer fields of a crosshair look for the content system. The data is nested: a look
 * holds graphics and scale settings, and the graphics settings hold one sprite setup per piece.
 * Each level reflects its own members, so a new setting is added in the function of the struct
 * that owns it.
 */
#include "ui/UI_CrosshairInfo.h"

#include "engine/content/Reflection.h"

namespace Varkon::UserInterface {

// Sprite may stay empty: UI_Crosshair then uses its own empty sprite, or switches the piece off if
// that is empty too. Size is applied in either case.
void UI_CrosshairInfo::SpriteSetup::Reflect(engine::Fields<SpriteSetup>& f) {
    f.Field("Sprite", &SpriteSetup::Sprite).Field("Size", &SpriteSetup::Size);
}

void UI_CrosshairInfo::CrosshairGfxSettings::Reflect(engine::Fields<CrosshairGfxSettings>& f) {
    f.Field("NormalColor", &CrosshairGfxSettings::NormalColor)
        .Field("OnEntityColor", &CrosshairGfxSettings::OnEntityColor)
        .Field("UnusableColor", &CrosshairGfxSettings::UnusableColor)
        .Field("ShowWhenAiming", &CrosshairGfxSettings::ShowWhenAiming)
        .Field("PivotRotation", &CrosshairGfxSettings::PivotRotation)
        .Field("LeftSprite", &CrosshairGfxSettings::LeftSprite)
        .Field("RightSprite", &CrosshairGfxSettings::RightSprite)
        .Field("CenterSprite", &CrosshairGfxSettings::CenterSprite)
        .Field("TopSprite", &CrosshairGfxSettings::TopSprite)
        .Field("BottomSprite", &CrosshairGfxSettings::BottomSprite);
}

// ScaleSpringData is what UI_Crosshair::UpdateInfo passes to the spring; the forces and scales
// beside it are not applied by that call.
void UI_CrosshairInfo::CrosshairScaleSettings::Reflect(engine::Fields<CrosshairScaleSettings>& f) {
    f.Field("ScaleSpringData", &CrosshairScaleSettings::ScaleSpringData)
        .Field("ItemUseScaleForce", &CrosshairScaleSettings::ItemUseScaleForce)
        .Field("ScaleMultiplier", &CrosshairScaleSettings::ScaleMultiplier)
        .Field("IdleScale", &CrosshairScaleSettings::IdleScale)
        .Field("CrouchScale", &CrosshairScaleSettings::CrouchScale)
        .Field("ProneScale", &CrosshairScaleSettings::ProneScale)
        .Field("WalkScale", &CrosshairScaleSettings::WalkScale)
        .Field("RunScale", &CrosshairScaleSettings::RunScale)
        .Field("AirborneMultiplier", &CrosshairScaleSettings::AirborneMultiplier)
        .Field("AimScaleMultiplier", &CrosshairScaleSettings::AimScaleMultiplier);
}

void UI_CrosshairInfo::Reflect(engine::Fields<UI_CrosshairInfo>& f) {
    f.Field("GraphicsInfo", &UI_CrosshairInfo::GraphicsInfo).Field("ScaleInfo", &UI_CrosshairInfo::ScaleInfo);
}

}  // namespace Varkon::UserInterface
