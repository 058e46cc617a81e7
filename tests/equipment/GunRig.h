#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"
#include "equipment/PlayerEquipmentController.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "player/CameraPhysicsHandler.h"
#include "player/CameraPhysicsPreset.h"
#include "player/PlayerCamera.h"
#include "tests/items/ItemTestSupport.h"
#include "world/DamageInfo.h"

namespace gun_test {

using Varkon::Equipment::Gun;
using Varkon::Equipment::GunInfo;
using FireMode = Varkon::Equipment::ProjectileWeaponInfo::FireMode;
using ReloadType = Varkon::Equipment::ProjectileWeaponInfo::ReloadType;

inline constexpr int RifleAmmoId = 6002;
inline constexpr int ShellsId = 6003;

// Two guns shaped like the shipped ones: an assault rifle (30 rounds, full auto stored in its
// fire-mode property) and a shotgun (6 shells), with their ammunition.
inline std::vector<Varkon::Items::ItemCategory> GunCategories() {
    using Varkon::Items::ItemInfo;
    using Varkon::Items::ItemPropertyInfo;
    using Varkon::Items::ItemPropertyType;
    const auto gun = [](const char* name, int id, float rounds, int ammoId, int mode) {
        return ItemInfo(name, id, "Guns", 1,
                        {ItemPropertyInfo("Ammo", ItemPropertyType::Integer, rounds),
                         ItemPropertyInfo("Ammo Type", ItemPropertyType::ItemId, static_cast<float>(ammoId)),
                         ItemPropertyInfo("Fire Mode", ItemPropertyType::Integer, static_cast<float>(mode))});
    };
    return {
        {"Guns", {gun("Assault Rifle", 1002, 30, RifleAmmoId, 8), gun("Shotgun", 1003, 6, ShellsId, 2),
                  ItemInfo("Flare Gun", 1005, "Guns", 1)}},
        {"Ammo", {ItemInfo("Rifle Ammo", RifleAmmoId, "Ammo", 120), ItemInfo("Shells", ShellsId, "Ammo", 30)}},
    };
}

// Settings that fire the moment they are attached and aim exactly along the anchor.
inline std::unique_ptr<GunInfo> StillGunInfo(int modes, int magazine) {
    auto info = std::make_unique<GunInfo>("Gun");
    info->Equipping.Duration = 0.0f;
    info->Shooting.Modes = static_cast<FireMode>(modes);
    info->Shooting.MagazineSize = magazine;
    info->Projectile.RaySpread = 0.0f;
    return info;
}

// Every damage attempt the player makes, allowed, as it was asked.
struct DamageLog {
    std::vector<Varkon::DamageInfo> attempts;
    bool Try(const Varkon::DamageInfo& damage, const engine::Ref<Varkon::IDamageable>&) {
        attempts.push_back(damage);
        return true;
    }
};

// A player at the origin looking along +Z from a camera 1.6 m up, with a holster and an ammunition
// pouch, an equipment host whose use rays start at the camera, and one gun under it; with `controlled`, also
// the equipment controller, which then takes the player's requests. The gun's settings are given
// before the host registers it, as a loaded file would.
class GunRig {
public:
    explicit GunRig(std::unique_ptr<GunInfo> info, const char* itemName = "Assault Rifle", bool controlled = false)
        : m_ItemName(itemName), m_Info(std::move(info)), m_Database(GunCategories()) {
        engine::GameObject* body = m_World.CreateObject("Player");
        body->SetActive(false);
        player = body->AddComponent<Varkon::Player>();
        inventory = body->AddComponent<Varkon::Inventory>();
        inventory->InitialContainers().Add({"Holster", Varkon::Items::ItemContainerFlags::Holster, 4});
        inventory->InitialContainers().Add({"Ammo Pouch", Varkon::Items::ItemContainerFlags::Storage, 8});
        engine::GameObject* view = m_World.CreateObject("View", body);
        view->GetTransform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        engine::GameObject* eye = m_World.CreateObject("Camera", view);
        auto* camera = eye->AddComponent<engine::Camera>();
        cameraPhysics = eye->AddComponent<Varkon::CameraPhysicsHandler>();
        cameraPhysics->SetPreset(&m_CameraPreset);
        auto* look = view->AddComponent<Varkon::PlayerCamera>();
        look->SetRig(view->GetTransform(), body->GetTransform(), camera, cameraPhysics);
        player->SetCamera(look);
        engine::GameObject* rig = m_World.CreateObject("Equipment", body);
        gun = m_World.CreateObject("Gun", rig)->AddComponent<Gun>();
        gun->SetCorrespondingItem(itemName);
        gun->SetEquipmentInfo(m_Info.get());
        host = rig->AddComponent<Varkon::Equipment::EquipmentHandler>();
        host->SetItemUseTransform(eye->GetTransform());
        if (controlled) {
            controller = body->AddComponent<Varkon::Equipment::PlayerEquipmentController>();
            controller->SetEquipmentHandlers({host});
        }
        player->DealDamage.SetTryer({&damage, &DamageLog::Try});
        body->SetActive(true);
        gun->FireHitPoints.AddListener([this](const std::span<const engine::Vec3>& points) {
            shotTimes.push_back(engine::Time::time());
            lastPoints.assign(points.begin(), points.end());
        });
        m_World.Step();
    }

    // A new item of the gun's kind holding `rounds` in `mode`, in the holster when `holstered`.
    std::shared_ptr<Varkon::Items::Item> MakeItem(const char* name, int rounds, FireMode mode, bool holstered) {
        auto item = std::make_shared<Varkon::Items::Item>(*Varkon::Items::ItemDatabase::GetItemByName(name), 1);
        if (auto* ammo = item->GetProperty("Ammo")) ammo->SetInteger(rounds);
        if (auto* fireMode = item->GetProperty("Fire Mode")) fireMode->SetInteger(static_cast<int>(mode));
        if (holstered) inventory->AddItem(item, Varkon::Items::ItemContainerFlags::Holster);
        return item;
    }

    // Attaches the gun with an item of its kind and `reserve` rounds in the pouch, and steps one
    // frame so the first use is allowed.
    void Equip(int rounds, int reserve, FireMode mode, bool holstered = true) {
        item = MakeItem(m_ItemName, rounds, mode, holstered);
        if (reserve > 0) inventory->AddItem(AmmoName(m_ItemName), reserve, Varkon::Items::ItemContainerFlags::Storage);
        if (controller) {
            player->EquipItem.Try(item, true);
            m_World.Step(2);
        } else {
            host->EquipItem(item);
            m_World.Step();
        }
    }

    // A single (or continuous) use request every frame for `seconds`, as a held fire button sends
    // them: to the player when there is a controller, else to the host.
    void HoldTrigger(float seconds, bool continuously = false) {
        const int frames = static_cast<int>(seconds / m_World.FrameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (controller) {
                player->UseItem.Try(continuously, 0);
            } else {
                host->TryUse(continuously, 0);
            }
            m_World.Step();
        }
    }

    // What the controller does while the player reloads: asks every frame whether the weapon is
    // done and stops the reload when it is. The seconds from the start to the stop.
    float ReloadToTheEnd(float limit = 10.0f) {
        const float start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            m_World.Step();
            if (host->IsDoneReloading()) {
                host->OnReloadStop();
                return engine::Time::time() - start;
            }
        }
        ADD_FAILURE() << "the reload did not end within " << limit << " s";
        return limit;
    }

    int Magazine() const { return gun->CurrentAmmoInfo.Get().CurrentInMagazine; }
    int Reserve() const { return gun->CurrentAmmoInfo.Get().CurrentInStorage; }

    // A box collider `size` wide at `position`.
    engine::GameObject* Wall(engine::Vec3 position, engine::Vec3 size) {
        engine::GameObject* wall = m_World.CreateObject("Wall");
        wall->GetTransform()->SetPosition(position);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        return wall;
    }

    static const char* AmmoName(const char* gunName) {
        return std::string_view(gunName) == "Shotgun" ? "Shells" : "Rifle Ammo";
    }

    engine::testing::World& World() { return m_World; }

private:
    const char* m_ItemName;
    // What the world's hooks may reach lives longer than the world.
    std::unique_ptr<GunInfo> m_Info;
    Varkon::CameraPhysicsPreset m_CameraPreset;

public:
    DamageLog damage;
    std::vector<float> shotTimes;
    std::vector<engine::Vec3> lastPoints;

private:
    engine::testing::World m_World;
    items_test::ScopedDatabase m_Database;

public:
    Varkon::Player* player = nullptr;
    Varkon::Inventory* inventory = nullptr;
    Varkon::Equipment::EquipmentHandler* host = nullptr;
    Varkon::Equipment::PlayerEquipmentController* controller = nullptr;
    Varkon::CameraPhysicsHandler* cameraPhysics = nullptr;
    Gun* gun = nullptr;
    std::shared_ptr<Varkon::Items::Item> item;
};

}  // namespace gun_test
