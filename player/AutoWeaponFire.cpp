/*
 * Turns a held button into repeated fire events. A press sets the held flag, and OnUpdate then
 * invokes onFire on each update until Release clears it. Release runs on pointer up, or when the
 * component is disabled during a hold. A shared icon message switches the picture between the
 * throwable and the fire sprites.
 */
#include "player/AutoWeaponFire.h"

#include "engine/canvas/Image.h"
#include "engine/content/Reflection.h"
#include "framework/events/Utils.h"

void AutoWeaponFire::Reflect(engine::Fields<AutoWeaponFire>& f) {
    f.Field("image", &AutoWeaponFire::image)
        .Field("sprHand", &AutoWeaponFire::sprHand)
        .Field("sprFire", &AutoWeaponFire::sprFire)
        .Field("sprHandHighLight", &AutoWeaponFire::sprHandHighLight)
        .Field("sprFireHighLight", &AutoWeaponFire::sprFireHighLight)
        .Field("onFire", &AutoWeaponFire::onFire)
        .Field("onPointerDown", &AutoWeaponFire::onPointerDown)
        .Field("onPointerUp", &AutoWeaponFire::onPointerUp)
        .Field("isGrenade", &AutoWeaponFire::isGrenade)
        .State("isPointerDown", &AutoWeaponFire::isPointerDown)
        .State("isPointerEnter", &AutoWeaponFire::isPointerEnter)
        .Method("ChangeIcon", &AutoWeaponFire::ChangeIcon);
}

void AutoWeaponFire::OnEnable() { Utils::OnChangeIconFire.AddListener({this, &AutoWeaponFire::ChangeIcon}); }

void AutoWeaponFire::OnDisable() {
    Utils::OnChangeIconFire.RemoveListener({this, &AutoWeaponFire::ChangeIcon});
    // Hidden while held (the scope went down): the hold ends, and the button takes touches again
    // when it comes back.
    if (isPointerDown) Release();
}

// The flag is stored before the checks, so later presses choose the matching sprites even if the
// picture cannot change now.
void AutoWeaponFire::ChangeIcon(bool grenade) {
    isGrenade = grenade;
    if (!image.Get() || sprHand.empty() || sprFire.empty()) return;
    image->SetSprite(isGrenade ? sprHand : sprFire);
}

// Needs only the chosen sprite, unlike ChangeIcon; an empty name keeps the current picture.
void AutoWeaponFire::ShowIcon(const std::string& throwable, const std::string& fire) const {
    engine::Image* img = image.Get();
    if (!img) return;
    const std::string& sprite = isGrenade ? throwable : fire;
    if (!sprite.empty()) img->SetSprite(sprite);
}

void AutoWeaponFire::OnPointerDown(const engine::PointerEventData&) {
    isPointerDown = true;
    // Release turns this back on; without that the image would catch no further press.
    if (engine::Image* img = image.Get()) img->SetRaycastTarget(false);
    onPointerDown.Invoke();
    ShowIcon(sprHandHighLight, sprFireHighLight);
}

void AutoWeaponFire::OnPointerUp(const engine::PointerEventData&) { Release(); }

// The flag is cleared before onPointerUp, so a listener that disables the component does not cause
// a second release.
void AutoWeaponFire::Release() {
    isPointerDown = false;
    if (engine::Image* img = image.Get()) img->SetRaycastTarget(true);
    onPointerUp.Invoke();
    ShowIcon(sprHand, sprFire);
}

void AutoWeaponFire::OnUpdate() {
    if (isPointerDown) onFire.Invoke();
}
