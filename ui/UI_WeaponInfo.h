#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "equipment/ProjectileWeapon.h"
#include "ui/UserInterfaceBehaviour.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace Varkon::UserInterface {

// The weapon panel: the held firearm's icon, the rounds in its magazine and in reserve, a reload
// prompt once the magazine runs low, and the fire-mode icon. Shown (animator bool "Show") while
// the player holds a weapon that uses ammunition; "Ammo Consumed" fires when the magazine count
// drops, never for the counts of a weapon just taken out, and "Fire Mode Changed" with each
// fire-mode display.
class UI_WeaponInfo : public UserInterfaceBehaviour {
public:
    struct AmmoAmountDisplayer {
        static void Reflect(engine::Fields<AmmoAmountDisplayer>& f);

        // The rounds in reserve.
        engine::Ref<engine::Text> StorageTxt;
        // The prompt shows while the magazine holds at most this percentage of a full one.
        float LowAmmoPercent = 30.0f;
        std::string AmmoTypeProperty = "Ammo Type";
        // Its object is the reload prompt.
        engine::Ref<engine::Image> ReloadMessage;
    };

    struct FireModeDisplayer {
        static void Reflect(engine::Fields<FireModeDisplayer>& f);

        engine::Ref<engine::Image> FireModeImage;
        // The item property that holds the selected fire mode.
        std::string FireModeProperty = "Fire Mode";
        std::string SafetyModeSprite;
        std::string SemiAutoModeSprite;
        std::string FullAutoModeSprite;
        std::string BurstModeSprite;
    };

    static constexpr const char* kFireModeChanged = "Fire Mode Changed";
    static constexpr const char* kAmmoConsumed = "Ammo Consumed";
    static constexpr const char* kShow = "Show";

    static void Reflect(engine::Fields<UI_WeaponInfo>& f);

    // Follows the player's held item and fire-mode changes, and shows the item held now.
    void OnPostAttachment() override;

    // The held weapon when it is a projectile weapon; none otherwise.
    Equipment::ProjectileWeapon* Weapon() const;
    // Whether the reload prompt shows for `inMagazine` rounds of a `magazineSize` magazine.
    static bool IsLowOnAmmo(float lowAmmoPercent, int magazineSize, int inMagazine);

    // Set-up from code (content sets the fields).
    void SetAnimator(engine::Animator* animator);
    void SetWeaponIcon(engine::Image* image);
    void SetBulletText(engine::Text* text);
    AmmoAmountDisplayer& AmmoDisplayer() { return m_AmmoDisplayer; }
    FireModeDisplayer& FireModeDisplay() { return m_FireModeDisplayer; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    void StopFollowingWeapon();
    void OnChangeItem(const engine::Ref<Equipment::EquipmentItem>& eItem);
    void ShowItemIcon();
    void UpdateAmmoAmountUI(const Equipment::ProjectileWeapon::AmmoInfo& ammoInfo);
    void UpdateFireModeUI();

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Image> m_WeaponIconImg;
    AmmoAmountDisplayer m_AmmoDisplayer;
    FireModeDisplayer m_FireModeDisplayer;
    bool m_IsNewWeapon = false;
    engine::Ref<Equipment::ProjectileWeapon> m_Weapon;
    engine::Ref<engine::Text> txtBullet;
    engine::Ref<Varkon::Player> m_SubscribedPlayer;
};

}  // namespace Varkon::UserInterface
