#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "equipment/EquipmentSelection.h"
#include "equipment/MeleeWeaponInfo.h"
#include "equipment/PlayerEquipmentController.h"
#include "equipment/Unarmed.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ItemDatabase.h"
#include "tests/items/ItemTestSupport.h"

namespace equipment_test {

using Varkon::Equipment::EquipmentHandler;
using Varkon::Equipment::EquipmentItem;
using Varkon::Equipment::EquipmentItemInfo;
using Varkon::Items::Item;

// Settings of a test weapon; every field starts at the shipped defaults.
class WeaponInfo final : public EquipmentItemInfo {
public:
    WeaponInfo() : EquipmentItemInfo("Test Weapon Info") {}
};

// A weapon that records what the host and the controller ask of it.
class TestWeapon final : public EquipmentItem {
public:
    bool TryUseOnce(std::span<const engine::Ray> rays, int) override { return Use(rays, usesOnce); }
    bool TryUseContinuously(std::span<const engine::Ray> rays, int) override { return Use(rays, usesContinuously); }
    void OnUseStart() override { ++useStarts; }
    void OnUseEnd() override { ++useEnds; }
    bool CanBeUsed() override { return !empty; }
    bool TryStartReload() override { return reloadable; }
    bool IsDoneReloading() override { return doneReloading; }
    void OnReloadStop() override { ++reloadStops; }
    float GetUseRaySpreadMod() override { return spreadMod; }
    int GetUseRaysAmount() override { return raysAmount; }
    void SetTimeBetweenUses(float seconds) { m_UseThreshold = seconds; }

    int usesOnce = 0;
    int usesContinuously = 0;
    int useStarts = 0;
    int useEnds = 0;
    int reloadStops = 0;
    bool empty = false;
    bool reloadable = true;
    bool doneReloading = false;
    float spreadMod = 1.0f;
    int raysAmount = 1;
    std::vector<engine::Ray> lastRays;

private:
    bool Use(std::span<const engine::Ray> rays, int& counter) {
        if (empty) return false;
        lastRays.assign(rays.begin(), rays.end());
        ++counter;
        return true;
    }
};

inline std::vector<Varkon::Items::ItemCategory> Categories() {
    using Varkon::Items::ItemInfo;
    return {{"Guns", {ItemInfo("Pistol", 1001, "Guns"), ItemInfo("Rifle", 1002, "Guns"), ItemInfo("Shotgun", 1003, "Guns")}}};
}

// What the rig is built with. Bare hands take out and put away instantly, so the start settles on
// the first frame; the weapons keep the default 0.6 s.
struct RigOptions {
    bool unarmed = true;
    // Equipment items under the host, by the item each corresponds to.
    std::vector<std::string> weapons{"Pistol", "Rifle"};
    int holsterSize = 3;
    bool selection = true;
};

// A player on the ground with a holster and an ammunition pouch, the equipment host under a
// first-person rig holding bare hands and one test weapon per corresponding item, the controller
// and the holster selection, all set up before their created hooks run, as a loaded prefab is.
struct EquipmentRig {
    explicit EquipmentRig(RigOptions options = {}) {
        handsInfo.Equipping.Duration = 0.0f;
        handsInfo.Unequipping.Duration = 0.0f;
        handsInfo.MeleeSettings.Swings.emplace_back();
        engine::GameObject* root = world.CreateObject("Player");
        root->SetActive(false);
        player = root->AddComponent<Varkon::Player>();
        inventory = root->AddComponent<Varkon::Inventory>();
        inventory->InitialContainers().List() = {{"Holster", Varkon::Items::ItemContainerFlags::Holster, options.holsterSize},
                                                 {"Ammo Pouch", Varkon::Items::ItemContainerFlags::Storage, 4}};
        controller = root->AddComponent<Varkon::Equipment::PlayerEquipmentController>();
        if (options.selection) {
            selection = root->AddComponent<Varkon::Equipment::EquipmentSelection>();
            selection->m_HolsterContainerName = "Holster";
        }
        engine::GameObject* rig = world.CreateObject("Equipment", root);
        host = rig->AddComponent<EquipmentHandler>();
        controller->SetEquipmentHandlers({host});
        if (options.unarmed) {
            hands = world.CreateObject("Unarmed", rig)->AddComponent<Varkon::Equipment::Unarmed>();
            hands->SetEquipmentInfo(&handsInfo);
        }
        for (const std::string& name : options.weapons) {
            auto* weapon = world.CreateObject(name, rig)->AddComponent<TestWeapon>();
            weapon->SetCorrespondingItem(name);
            weapon->SetEquipmentInfo(&weaponInfos.emplace_back());
            weapons.push_back(weapon);
        }
        root->SetActive(true);
        // The holster selection asks for bare hands before the first frame; they are out on the
        // second.
        world.Step(2);
    }

    TestWeapon* Weapon(size_t index) const { return weapons.at(index); }
    WeaponInfo& InfoOf(size_t index) { return *std::next(weaponInfos.begin(), static_cast<long>(index)); }
    Varkon::Items::ItemContainer& Holster() const { return *inventory->GetContainerWithName("Holster"); }

    std::shared_ptr<Item> Make(const char* name) const {
        return std::make_shared<Item>(*Varkon::Items::ItemDatabase::GetItemByName(name), 1);
    }

    // Attaches through the host directly and waits out the take-out time.
    void Attach(const std::shared_ptr<Item>& item) {
        host->EquipItem(item);
        world.StepSeconds(0.7f);
    }

    engine::testing::World world;
    items_test::ScopedDatabase database{Categories()};
    Varkon::Equipment::UnarmedInfo handsInfo;
    // A list keeps each info's address while more are added.
    std::list<WeaponInfo> weaponInfos;
    Varkon::Player* player = nullptr;
    Varkon::Inventory* inventory = nullptr;
    Varkon::Equipment::PlayerEquipmentController* controller = nullptr;
    Varkon::Equipment::EquipmentSelection* selection = nullptr;
    EquipmentHandler* host = nullptr;
    Varkon::Equipment::Unarmed* hands = nullptr;
    std::vector<TestWeapon*> weapons;
};

}  // namespace equipment_test
