/*
 * Tests the weapon panel: its counts and icon, the reload prompt, the pulse at a shot and the fire
 * mode icon. The rig attaches a real player and equipment host to the panel, whose animator runs
 * the controller from the content folder. A test makes a gun, publishes its counts, puts it in the
 * hands and reads the texts, the sprites and the animator's state. Layer 0 of the animator shows
 * or hides the panel and layer 1 plays the pulses, so checks on states need stepped time, while
 * texts and sprites change at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"
#include "framework/actors/Player.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemProperty.h"
#include "tests/items/ItemTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIManager.h"
#include "ui/UI_WeaponInfo.h"

using engine::GameObject;
using Varkon::Player;
using Varkon::Equipment::ProjectileWeapon;
using Varkon::Items::ItemInfo;
using Varkon::Items::ItemPropertyInfo;
using Varkon::Items::ItemPropertyType;
using namespace Varkon::UserInterface;

namespace {

using Ammo = ProjectileWeapon::AmmoInfo;

// A rifle with a magazine and a fire mode, a sidearm without a fire mode, both with icons.
std::vector<Varkon::Items::ItemCategory> Firearms() {
    // The rifle's fire mode of 8 is the one shown with the full-auto sprite. "Plain" has neither
    // icon nor properties, for the case of an item without a picture.
    ItemInfo rifle("Rifle", 1002, "Guns", 1,
                   {ItemPropertyInfo("Ammo", ItemPropertyType::Integer, 30.0f),
                    ItemPropertyInfo("Fire Mode", ItemPropertyType::Integer, 8.0f)});
    rifle.SetIcon("textures/Rifle.png");
    ItemInfo sidearm("Sidearm", 1001, "Guns", 1, {ItemPropertyInfo("Ammo", ItemPropertyType::Integer, 12.0f)});
    sidearm.SetIcon("textures/Sidearm.png");
    return {{"Guns", {rifle, sidearm, ItemInfo("Plain", 1009, "Guns", 1)}}};
}

// The weapon panel on the shipped animator, attached to a player whose equipment host holds
// firearms made here. A weapon is initialised by the host and the host holds its item, as an
// attach leaves them; the test then sets the counts the weapon would publish.
struct PanelRig {
    PanelRig() {
        // Registered before the content is opened, so that the animator controller can be loaded
        // below.
        engine::RegisterRenderTypes();
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        GameObject* root = world.CreateObject("Interface");
        root->AddComponent<engine::RectTransform>();
        manager = root->AddComponent<UIManager>();
        manager->SetCanvas(root->AddComponent<engine::Canvas>());
        GameObject* go = world.CreateObject("WeaponPanel", root);
        go->AddComponent<engine::RectTransform>();
        animator = go->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::Content::LoadAsset<engine::RuntimeAnimatorController>("animators/WeaponPanel.json"));
        panel = go->AddComponent<UI_WeaponInfo>();
        panel->SetAnimator(animator);
        // Child parents its object to the panel, so the panel has to exist before this line.
        icon = Child<engine::Image>("Icon");
        magazine = Child<engine::Text>("Magazine");
        reserve = Child<engine::Text>("Reserve");
        prompt = Child<engine::Image>("Reload");
        fireMode = Child<engine::Image>("FireMode");
        panel->SetWeaponIcon(icon);
        panel->SetBulletText(magazine);
        panel->AmmoDisplayer().StorageTxt = reserve;
        panel->AmmoDisplayer().ReloadMessage = prompt;
        UI_WeaponInfo::FireModeDisplayer& modes = panel->FireModeDisplay();
        modes.FireModeImage = fireMode;
        modes.SafetyModeSprite = "textures/Safety.png";
        modes.SemiAutoModeSprite = "textures/Semi.png";
        modes.BurstModeSprite = "textures/Burst.png";
        modes.FullAutoModeSprite = "textures/Full.png";

        player = world.CreateObject("Player")->AddComponent<Player>();
        // Allows any attempt without touching the item. A test that changes the mode sets the
        // item's property itself and then makes the attempt.
        player->ChangeUseMode.SetTryer({player, [] { return true; }});
        host = world.CreateObject("Host", player->GetGameObject())->AddComponent<Varkon::Equipment::EquipmentHandler>();
    }
    ~PanelRig() { engine::Content::Shutdown(); }

    template <class T>
    T* Child(const char* name) {
        GameObject* go = world.CreateObject(name, panel->GetGameObject());
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<T>();
    }
    // A gun with a magazine of `magazineSize` for a new item `itemName` (appended to `items`),
    // not yet held.
    Varkon::Equipment::Gun* Gun(const char* itemName, int magazineSize = 30, bool ammo = true) {
        // The gun is handed a bare pointer to these settings, so `infos` keeps them for the test.
        // Moving the unique_ptr into the vector does not move the object it points to.
        auto info = std::make_unique<Varkon::Equipment::GunInfo>();
        info->Shooting.MagazineSize = magazineSize;
        info->Shooting.EnableAmmo = ammo;
        auto* gun = world.CreateObject(itemName, host->GetGameObject())->AddComponent<Varkon::Equipment::Gun>();
        gun->SetEquipmentInfo(info.get());
        gun->Initialize(*host);
        infos.push_back(std::move(info));
        // Guns and items are made in pairs, so the first gun of a test belongs to items[0], the
        // second to items[1]. The name has to be one from Firearms.
        items.push_back(Varkon::Items::Item::Create(itemName, 1));
        return gun;
    }
    // Puts `item` in the hands, its host holding `held` for it.
    void Hold(Varkon::Equipment::EquipmentItem* item, std::shared_ptr<Varkon::Items::Item> held) {
        // The order matters: the host holds the item before the change of equipment is announced,
        // so the panel finds the right icon and fire mode when it reacts.
        host->SetItem(std::move(held));
        player->ActiveEquipmentItem.Set(item);
    }
    void Attach() { manager->AttachToPlayer(player); }
    // Layer 1 rests in "Idle" and leaves it while a pulse plays.
    std::string PulseState() const { return std::string(animator->GetCurrentStateName(1)); }

    engine::LogCapture log;
    engine::testing::World world;
    uitest::AnimationStep animation;
    items_test::ScopedDatabase database{Firearms()};
    UIManager* manager = nullptr;
    engine::Animator* animator = nullptr;
    UI_WeaponInfo* panel = nullptr;
    engine::Image *icon = nullptr, *prompt = nullptr, *fireMode = nullptr;
    engine::Text *magazine = nullptr, *reserve = nullptr;
    Player* player = nullptr;
    Varkon::Equipment::EquipmentHandler* host = nullptr;
    std::vector<std::unique_ptr<Varkon::Equipment::GunInfo>> infos;
    std::vector<std::shared_ptr<Varkon::Items::Item>> items;
};

TEST(WeaponPanel, ShowsTheHeldFirearmsCountsAndIconAndHidesForAnythingElse) {
    PanelRig rig;
    auto* rifle = rig.Gun("Rifle");
    // Published before the gun is held, so the panel has to read the current counts when the gun
    // is taken out and cannot rely on a later change.
    rifle->CurrentAmmoInfo.Set({24, 90});
    rig.Attach();
    EXPECT_FALSE(rig.animator->GetBool(UI_WeaponInfo::kShow));

    rig.Hold(rifle, rig.items[0]);
    EXPECT_TRUE(rig.animator->GetBool(UI_WeaponInfo::kShow));
    EXPECT_EQ(rig.panel->Weapon(), rifle);
    EXPECT_EQ(rig.magazine->GetText(), "24");
    EXPECT_EQ(rig.reserve->GetText(), "90");
    EXPECT_EQ(rig.icon->GetSprite(), "textures/Rifle.png");
    EXPECT_TRUE(rig.icon->IsEnabled());
    // Changes made while the gun is held reach the texts directly, without a stepped frame.
    rifle->CurrentAmmoInfo.Set({23, 90});
    EXPECT_EQ(rig.magazine->GetText(), "23");
    rifle->CurrentAmmoInfo.Set({30, 83});
    EXPECT_EQ(rig.magazine->GetText(), "30");
    EXPECT_EQ(rig.reserve->GetText(), "83");
    // The flag is set at once, but the animator needs some time to get to its state.
    rig.world.StepSeconds(0.3f);
    EXPECT_EQ(rig.animator->GetCurrentStateName(0), "Shown");

    // An item without a picture shows no icon (an empty image would be a plain block).
    auto* plain = rig.Gun("Plain");
    rig.Hold(plain, rig.items[1]);
    EXPECT_FALSE(rig.icon->IsEnabled());

    // Bare hands, or a weapon without ammunition: the panel hides, and the old weapon's counts
    // no longer reach it.
    auto* hands = rig.world.CreateObject("Hands", rig.host->GetGameObject())
                      ->AddComponent<Varkon::Equipment::EquipmentItem>();
    // Both guests hide the panel in different ways: the hands are no projectile weapon, while the
    // second is a rifle with its ammunition switched off.
    for (Varkon::Equipment::EquipmentItem* other :
         {static_cast<Varkon::Equipment::EquipmentItem*>(hands),
          static_cast<Varkon::Equipment::EquipmentItem*>(rig.Gun("Rifle", 30, false))}) {
        rig.Hold(rifle, rig.items[0]);
        rig.Hold(other, nullptr);
        EXPECT_FALSE(rig.animator->GetBool(UI_WeaponInfo::kShow));
        // The cast gives null for the hands and the gun itself for the rifle, so the panel still
        // knows a weapon for which it shows nothing.
        EXPECT_EQ(rig.panel->Weapon(), dynamic_cast<ProjectileWeapon*>(other));
        // The rifle is no longer held, so its new counts must not reach the text, which keeps the
        // 30 from before.
        rifle->CurrentAmmoInfo.Set({3, 0});
        EXPECT_EQ(rig.magazine->GetText(), "30");
        // Puts the counts back, so the next pass starts from 30 again when the rifle is held.
        rifle->CurrentAmmoInfo.Set({30, 83});
    }
    rig.world.StepSeconds(0.4f);
    EXPECT_EQ(rig.animator->GetCurrentStateName(0), "Hidden");
}

TEST(WeaponPanel, TheReloadPromptShowsAtThirtyPercentOfTheMagazine) {
    struct Case {
        int magazineSize, inMagazine;
        bool prompt;
    };
    // The limit is inclusive: 30% of 30 is 9, so 9 shows the prompt and 10 does not. For 12 it is
    // 3.6, so 3 shows it and 4 does not. An empty magazine of size 0 counts as low too.
    const Case cases[] = {{30, 30, false}, {30, 10, false}, {30, 9, true}, {30, 0, true},
                          {12, 4, false}, {12, 3, true},    {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inMagazine) + " of " + std::to_string(c.magazineSize));
        PanelRig rig;
        rig.Attach();
        auto* gun = rig.Gun("Rifle", c.magazineSize);
        // The gun is taken out full and then brought down, so the prompt has to react to a change
        // of counts as well as to the weapon being drawn.
        gun->CurrentAmmoInfo.Set({c.magazineSize, 10});
        rig.Hold(gun, rig.items[0]);
        gun->CurrentAmmoInfo.Set({c.inMagazine, 10});
        EXPECT_EQ(rig.prompt->GetGameObject()->IsActiveInHierarchy(), c.prompt);
    }
    // It stays through the reload and goes once the magazine is refilled.
    PanelRig rig;
    rig.Attach();
    auto* gun = rig.Gun("Rifle");
    rig.Hold(gun, rig.items[0]);
    gun->CurrentAmmoInfo.Set({9, 21});
    EXPECT_TRUE(rig.prompt->GetGameObject()->IsActiveInHierarchy());
    // Only the reserve changes here; the magazine still holds 9, so the prompt must stay.
    gun->CurrentAmmoInfo.Set({9, 20});
    EXPECT_TRUE(rig.prompt->GetGameObject()->IsActiveInHierarchy());
    gun->CurrentAmmoInfo.Set({29, 0});
    EXPECT_FALSE(rig.prompt->GetGameObject()->IsActiveInHierarchy());
}

TEST(WeaponPanel, AmmoConsumedFiresOnlyWhenTheMagazineDropsAndNeverForAWeaponJustTakenOut) {
    struct Step {
        const char* what;
        Ammo ammo;
        bool consumed;
    };
    // The steps build on each other, starting from 12 in the magazine: down to 11 is a shot, the
    // same 11 with a smaller reserve is not, and up to 12 is a reload.
    const Step steps[] = {
        {"a shot", {11, 90}, true},
        {"rounds taken from the reserve only", {11, 60}, false},
        {"a reload", {12, 59}, false},
        {"another shot", {11, 59}, true},
    };
    PanelRig rig;
    rig.Attach();
    // The weapon last read 12 and now holds 5: taking it out is no shot. (The sidearm has no
    // fire mode, so nothing else pulses.)
    auto* sidearm = rig.Gun("Sidearm", 12);
    // Two values are published so that the gun's previous count, 12, is higher than its current 5.
    // A panel that compared them on taking the gun out would report a shot.
    sidearm->CurrentAmmoInfo.Set({12, 90});
    sidearm->CurrentAmmoInfo.Set({5, 90});
    rig.Hold(sidearm, rig.items[0]);
    rig.world.Step();
    EXPECT_EQ(rig.PulseState(), "Idle");
    // Brings the magazine back to 12, the count the first step drops from. A rise plays no pulse.
    sidearm->CurrentAmmoInfo.Set({12, 90});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Lets the pulse of the step before finish, so the state read below belongs to this step
        // alone.
        rig.world.StepSeconds(0.5f);
        sidearm->CurrentAmmoInfo.Set(s.ammo);
        rig.world.Step();
        EXPECT_EQ(rig.PulseState(), s.consumed ? "Ammo Consumed" : "Idle");
    }
}

TEST(WeaponPanel, TheFireModeIconFollowsTheItemsFireMode) {
    struct Case {
        int mode;
        const char* sprite;
    };
    // The four modes are the single values 1, 2, 4 and 8. A combination such as 3 (1 + 2) or an
    // unlisted value such as 16 matches none of them, and the sprite stays as it was.
    const Case cases[] = {{1, "textures/Safety.png"}, {2, "textures/Semi.png"}, {4, "textures/Burst.png"},
                          {8, "textures/Full.png"},   {3, "textures/Start.png"}, {16, "textures/Start.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PanelRig rig;
        rig.Attach();
        // A known sprite and a clear colour are set first, so the checks can tell what the panel
        // wrote: the colour turns white in all cases, the sprite just for a listed mode.
        rig.fireMode->SetSprite("textures/Start.png");
        rig.fireMode->SetColor(engine::Color::Clear());
        auto* rifle = rig.Gun("Rifle");
        rig.items[0]->GetProperty("Fire Mode")->SetInteger(c.mode);
        rig.Hold(rifle, rig.items[0]);
        EXPECT_EQ(rig.fireMode->GetSprite(), c.sprite);
        EXPECT_EQ(rig.fireMode->GetColor(), engine::Color::White());
    }

    // A change of mode the player asked for, and allowed, shows and pulses.
    PanelRig rig;
    rig.Attach();
    auto* rifle = rig.Gun("Rifle");
    rig.Hold(rifle, rig.items[0]);
    // Waits out the pulse that taking out a weapon with a fire mode may play, so the one checked
    // below comes from the change of mode.
    rig.world.StepSeconds(0.5f);
    // Writing the property alone changes nothing on the panel; it reads the mode again when a
    // ChangeUseMode attempt succeeds, and then goes from the full-auto to the semi-auto sprite.
    rig.items[0]->GetProperty("Fire Mode")->SetInteger(2);
    EXPECT_EQ(rig.fireMode->GetSprite(), "textures/Full.png");
    rig.player->ChangeUseMode.Try();
    EXPECT_EQ(rig.fireMode->GetSprite(), "textures/Semi.png");
    rig.world.Step();
    EXPECT_EQ(rig.PulseState(), "Fire Mode Changed");

    // An item without the property shows no icon at all.
    auto* sidearm = rig.Gun("Sidearm", 12);
    rig.Hold(sidearm, rig.items[1]);
    EXPECT_EQ(rig.fireMode->GetColor(), engine::Color::Clear());
    // A successful attempt with an item that has no fire mode must leave the icon clear and log no
    // warning.
    rig.player->ChangeUseMode.Try();
    EXPECT_EQ(rig.fireMode->GetColor(), engine::Color::Clear());
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
