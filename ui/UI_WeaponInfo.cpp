/*
 * Keeps the weapon panel in step with the player's held item. OnPostAttachment subscribes to the
 * player; each item change then reaches OnChangeItem, which drops the old weapon's ammo listener,
 * decides whether the panel shows, and for a weapon with ammunition subscribes to its counts and
 * refreshes icon, counts and fire mode. m_SubscribedPlayer and m_Weapon record where listeners
 * were added, so they must be cleared only after those listeners are removed.
 */
#include "ui/UI_WeaponInfo.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "equipment/EquipmentHandler.h"
#include "framework/actors/Player.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemProperty.h"

namespace Varkon::UserInterface {

void UI_WeaponInfo::AmmoAmountDisplayer::Reflect(engine::Fields<AmmoAmountDisplayer>& f) {
    f.Field("StorageTxt", &AmmoAmountDisplayer::StorageTxt)
        .Field("LowAmmoPercent", &AmmoAmountDisplayer::LowAmmoPercent)
        .Field("AmmoTypeProperty", &AmmoAmountDisplayer::AmmoTypeProperty)
        .Field("ReloadMessage", &AmmoAmountDisplayer::ReloadMessage);
}

void UI_WeaponInfo::FireModeDisplayer::Reflect(engine::Fields<FireModeDisplayer>& f) {
    f.Field("FireModeImage", &FireModeDisplayer::FireModeImage)
        .Field("FireModeProperty", &FireModeDisplayer::FireModeProperty)
        .Field("SafetyModeSprite", &FireModeDisplayer::SafetyModeSprite)
        .Field("SemiAutoModeSprite", &FireModeDisplayer::SemiAutoModeSprite)
        .Field("FullAutoModeSprite", &FireModeDisplayer::FullAutoModeSprite)
        .Field("BurstModeSprite", &FireModeDisplayer::BurstModeSprite);
}

void UI_WeaponInfo::Reflect(engine::Fields<UI_WeaponInfo>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_Animator", &UI_WeaponInfo::m_Animator)
        .Field("m_WeaponIconImg", &UI_WeaponInfo::m_WeaponIconImg)
        .Field("m_AmmoDisplayer", &UI_WeaponInfo::m_AmmoDisplayer)
        .Field("m_FireModeDisplayer", &UI_WeaponInfo::m_FireModeDisplayer)
        .Field("txtBullet", &UI_WeaponInfo::txtBullet);
}

namespace {

using FireMode = Equipment::ProjectileWeapon::FireMode;

// The item the weapon's host holds for it; none when there is no host or item.
std::shared_ptr<Items::Item> HeldItem(const Equipment::ProjectileWeapon& weapon) {
    const Equipment::EquipmentHandler* handler = weapon.EHandler();
    return handler ? handler->Item() : nullptr;
}

// The sprite for a fire-mode property value; none for a value that is not one mode.
const std::string* FireModeSprite(const UI_WeaponInfo::FireModeDisplayer& display, int mode) {
    // The property holds a plain integer, so a number outside the four listed modes can arrive
    // here and ends in the default branch.
    switch (static_cast<FireMode>(mode)) {
        case FireMode::Safety: return &display.SafetyModeSprite;
        case FireMode::SemiAuto: return &display.SemiAutoModeSprite;
        case FireMode::Burst: return &display.BurstModeSprite;
        case FireMode::FullAuto: return &display.FullAutoModeSprite;
        default: return nullptr;
    }
}

}  // namespace

void UI_WeaponInfo::SetAnimator(engine::Animator* animator) { m_Animator = animator; }
void UI_WeaponInfo::SetWeaponIcon(engine::Image* image) { m_WeaponIconImg = image; }
void UI_WeaponInfo::SetBulletText(engine::Text* text) { txtBullet = text; }
Equipment::ProjectileWeapon* UI_WeaponInfo::Weapon() const { return m_Weapon.Get(); }

// The limit is inclusive: at 30 percent of a 30-round magazine it is 9, so 9 rounds show the
// prompt and 10 do not. An empty magazine is low for any percentage of 0 or more.
bool UI_WeaponInfo::IsLowOnAmmo(float lowAmmoPercent, int magazineSize, int inMagazine) {
    return lowAmmoPercent / 100.0f * static_cast<float>(magazineSize) >= static_cast<float>(inMagazine);
}

void UI_WeaponInfo::OnPostAttachment() {
    // An attachment can come again with another player, so the listeners on the former one are
    // taken off first; otherwise its item changes would still drive this panel.
    Unsubscribe();
    Varkon::Player* player = Player();
    if (!player) return;
    player->ActiveEquipmentItem.AddChangeListener({this, &UI_WeaponInfo::OnChangeItem});
    player->ChangeUseMode.AddListener({this, &UI_WeaponInfo::UpdateFireModeUI});
    // Kept apart from Player(), which may already return someone else by the time Unsubscribe
    // runs.
    m_SubscribedPlayer = player;
    // Shows the item already in hand, without waiting for the next change.
    OnChangeItem(player->ActiveEquipmentItem.Get());
}

// The listeners are bound to this object, so they have to go before it does.
void UI_WeaponInfo::OnDestroy() { Unsubscribe(); }

// Can be called repeatedly: both references are null afterwards, so a second call finds nothing to
// remove.
void UI_WeaponInfo::Unsubscribe() {
    StopFollowingWeapon();
    if (Varkon::Player* player = m_SubscribedPlayer.Get()) {
        player->ActiveEquipmentItem.RemoveChangeListener({this, &UI_WeaponInfo::OnChangeItem});
        player->ChangeUseMode.RemoveListener({this, &UI_WeaponInfo::UpdateFireModeUI});
    }
    m_SubscribedPlayer = nullptr;
}

// m_Weapon is the only record of the weapon being listened to, so the listener is removed before
// the reference is cleared. The removal also runs for a held weapon without ammunition, to which
// no listener was added.
void UI_WeaponInfo::StopFollowingWeapon() {
    if (Equipment::ProjectileWeapon* weapon = m_Weapon.Get()) {
        weapon->CurrentAmmoInfo.RemoveChangeListener({this, &UI_WeaponInfo::UpdateAmmoAmountUI});
    }
    m_Weapon = nullptr;
}

void UI_WeaponInfo::OnChangeItem(const engine::Ref<Equipment::EquipmentItem>& eItem) {
    StopFollowingWeapon();
    // The cast gives null for an item that is not a projectile weapon, and the panel is then
    // hidden below.
    m_Weapon = dynamic_cast<Equipment::ProjectileWeapon*>(eItem.Get());
    // Stays true until the first counts have been shown, which keeps UpdateAmmoAmountUI from
    // firing the consumed trigger for them.
    m_IsNewWeapon = true;
    engine::Animator* animator = m_Animator.Get();
    Equipment::ProjectileWeapon* weapon = m_Weapon.Get();
    // A projectile weapon without ammunition hides the panel but stays in m_Weapon, so Weapon()
    // still returns it.
    if (!weapon || !weapon->AmmoEnabled()) {
        if (animator) animator->SetBool(kShow, false);
        return;
    }
    if (animator) animator->SetBool(kShow, true);
    ShowItemIcon();
    weapon->CurrentAmmoInfo.AddChangeListener({this, &UI_WeaponInfo::UpdateAmmoAmountUI});
    // Called by hand because the listener just added reports later changes, while the panel needs
    // the present counts now.
    UpdateAmmoAmountUI(weapon->CurrentAmmoInfo.Get());
    UpdateFireModeUI();
    m_IsNewWeapon = false;
}

// Dereferences m_Weapon unchecked, so it may be called only while a weapon is set, as OnChangeItem
// ensures.
void UI_WeaponInfo::ShowItemIcon() {
    engine::Image* icon = m_WeaponIconImg.Get();
    if (!icon) return;
    const std::shared_ptr<Items::Item> item = HeldItem(*m_Weapon);
    const Items::ItemInfo* info = item ? item->Info() : nullptr;
    // Without a picture the image would draw a plain block.
    icon->SetEnabled(info && !info->Icon().empty());
    if (info) icon->SetSprite(info->Icon());
}

// Runs as the weapon's change listener and once directly from OnChangeItem. The magazine text and
// the trigger test use the record passed in; the reserve text and the prompt read the weapon's
// current value.
void UI_WeaponInfo::UpdateAmmoAmountUI(const Equipment::ProjectileWeapon::AmmoInfo& ammoInfo) {
    Equipment::ProjectileWeapon* weapon = m_Weapon.Get();
    if (!weapon) return;
    if (engine::Text* magazine = txtBullet.Get()) magazine->SetText(std::to_string(ammoInfo.CurrentInMagazine));
    engine::Animator* animator = m_Animator.Get();
    // Only a falling count fires the trigger: 11 after 12 does, while a reload from 5 to 30 does
    // not.
    if (!m_IsNewWeapon && animator &&
        ammoInfo.CurrentInMagazine < weapon->CurrentAmmoInfo.PrevVal().CurrentInMagazine) {
        animator->SetTrigger(kAmmoConsumed);
    }
    const Equipment::ProjectileWeapon::AmmoInfo& current = weapon->CurrentAmmoInfo.Get();
    if (engine::Text* storage = m_AmmoDisplayer.StorageTxt.Get()) {
        storage->SetText(std::to_string(current.CurrentInStorage));
    }
    if (engine::Image* prompt = m_AmmoDisplayer.ReloadMessage.Get()) {
        // Switches the whole object that carries the image, so anything placed beneath it appears
        // and disappears with the prompt.
        prompt->GetGameObject()->SetActive(
            IsLowOnAmmo(m_AmmoDisplayer.LowAmmoPercent, weapon->MagazineSize(), current.CurrentInMagazine));
    }
}

// Runs on each ChangeUseMode and for a newly shown weapon. It does not look at m_IsNewWeapon, so
// taking out a weapon with a fire-mode property fires the fire-mode trigger too.
void UI_WeaponInfo::UpdateFireModeUI() {
    Equipment::ProjectileWeapon* weapon = m_Weapon.Get();
    engine::Image* image = m_FireModeDisplayer.FireModeImage.Get();
    if (!weapon || !image) return;
    const std::shared_ptr<Items::Item> item = HeldItem(*weapon);
    const Items::ItemProperty* property = item ? item->GetProperty(m_FireModeDisplayer.FireModeProperty) : nullptr;
    if (!property) {
        // No fire mode to show: the icon is made fully transparent.
        image->SetColor(engine::Color::Clear());
        return;
    }
    // Undoes the transparency left by an earlier item without the property.
    image->SetColor(engine::Color::White());
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(kFireModeChanged);
    // For a value that is not one mode the previous sprite stays, although the colour and the
    // trigger have already been set.
    if (const std::string* sprite = FireModeSprite(m_FireModeDisplayer, property->Integer())) image->SetSprite(*sprite);
}

}  // namespace Varkon::UserInterface
