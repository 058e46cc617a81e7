#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/actors/Player.h"
#include "framework/pools/ObjectPool.h"
#include "framework/pools/PoolableObject.h"
#include "framework/pools/PoolingManager.h"
#include "game/ShotLog.h"
#include "game/TargetSwing.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ItemProperty.h"
#include "items/ItemSlot.h"
#include "world/SurfaceInfo.h"
#include "world/SurfaceManager.h"

// The weapons played as the game plays them: scripts/FireRifleAndShotgun.json walks up to the
// counter, takes the rifle from the catalogue, empties its magazine into a crate and a target,
// reloads, takes the shotgun and fires it twice at the metal wall.

namespace {

engine::GameObject* FindRoot(const char* name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->GetName() == name) return go;
    }
    return nullptr;
}

// The rounds in the magazine of the holster's item of that name; -1 when it is not there.
int MagazineOf(Varkon::Inventory& inventory, const char* name) {
    Varkon::Items::ItemContainer* holster = inventory.GetContainerWithName("Holster");
    if (!holster) return -1;
    for (int i = 0; i < holster->Count(); ++i) {
        const std::shared_ptr<Varkon::Items::Item>& item = (*holster)[i].GetItem();
        if (item && item->Name() == name) return item->GetProperty("Ammo")->Integer();
    }
    return -1;
}

// The bullet-hit effects of the named surface in use now (pooled, taken back a while after).
std::vector<engine::Vec3> BulletHitsOn(const char* surfaceName) {
    using Varkon::Surfaces::SurfaceManager;
    std::vector<engine::Vec3> at;
    SurfaceManager* manager = SurfaceManager::Instance();
    Varkon::Pooling::PoolingManager* pools = Varkon::Pooling::PoolingManager::Instance();
    if (!manager || !pools) return at;
    for (int id = 0; id < manager->SurfaceCount(); ++id) {
        if (manager->GetSurfaceWithId(id)->GetName() != surfaceName) continue;
        const Varkon::Pooling::ObjectPool* pool = pools->GetPool(manager->PoolId(id, Varkon::Surfaces::SurfaceEffects::BulletHit));
        if (!pool) continue;
        for (const auto& effect : pool->InUseObjects()) {
            if (effect) at.push_back(effect->GetTransform()->GetPosition());
        }
    }
    return at;
}

TEST(WeaponScript, TheRifleEmptiesItsMagazineIntoACrateAndATargetReloadsAndTheShotgunFiresTwice) {
    engine::LogCapture log;
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.inputScript = "scripts/FireRifleAndShotgun.json";
    options.seed = 7;
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    const auto runUntil = [&](double seconds, auto&& watch) {
        while (session.FramesRun() < static_cast<int>(seconds * 60.0)) {
            session.Frame(1.0 / 60.0);
            watch();
        }
    };
    const auto nothing = [] {};
    runUntil(0.1, nothing);
    engine::GameObject* object = FindRoot("Player");
    engine::GameObject* target = FindRoot("Target 3");
    engine::GameObject* crate = FindRoot("Crate 6");
    ASSERT_TRUE(object && target && crate);
    auto* player = object->GetComponent<Varkon::Player>();
    Varkon::Inventory& inventory = *player->Inventory().Get();
    const ShotLog& shots = *object->GetComponent<ShotLog>();
    const TargetSwing& swing = *target->GetComponentInChildren<TargetSwing>();
    const engine::Vec3 crateStart = crate->GetTransform()->GetPosition();

    // The pistol of the start-up holster is in the hands; the rifle and shotgun rounds wait in the pouch.
    runUntil(0.99, nothing);
    ASSERT_NE(player->EquippedItem.Get(), nullptr);
    EXPECT_EQ(player->EquippedItem.Get()->Name(), "Pistol");
    EXPECT_EQ(inventory.GetItemCount("Rifle Ammo"), 90);
    EXPECT_EQ(inventory.GetItemCount("Shotgun Shells"), 24);

    // The first burst knocks the crate off its stack, the second rocks the target back.
    float largestSwing = 0.0f;
    runUntil(10.8, [&] { largestSwing = std::max(largestSwing, swing.Offset().Magnitude()); });
    EXPECT_EQ(player->EquippedItem.Get()->Name(), "Assault Rifle");
    EXPECT_EQ(shots.ShotsFired(), 30);
    EXPECT_EQ(MagazineOf(inventory, "Assault Rifle"), 0);
    EXPECT_GT(engine::Vec3::Distance(crate->GetTransform()->GetPosition(), crateStart), 0.5f);
    EXPECT_GT(largestSwing, 5.0f);

    // R: the empty reload takes thirty rounds from the reserve.
    runUntil(14.3, nothing);
    EXPECT_EQ(MagazineOf(inventory, "Assault Rifle"), 30);
    EXPECT_EQ(inventory.GetItemCount("Rifle Ammo"), 60);

    // The shotgun's two shells, eight pellets each, all land around the crosshair.
    runUntil(18.0, nothing);
    EXPECT_EQ(player->EquippedItem.Get()->Name(), "Shotgun");
    EXPECT_EQ(shots.ShotsFired(), 32);
    EXPECT_EQ(shots.LastHitPoints().size(), 8u);
    EXPECT_EQ(MagazineOf(inventory, "Shotgun"), 4);
    EXPECT_EQ(inventory.GetItemCount("Shotgun Shells"), 24);
    EXPECT_LT(shots.MaxDegreesOffCentre(), 1.5f);
    // Each pellet of the last shell sparks where it met the metal wall.
    const std::vector<engine::Vec3> sparks = BulletHitsOn("Metal");
    for (const engine::Vec3& point : shots.LastHitPoints()) {
        EXPECT_TRUE(std::any_of(sparks.begin(), sparks.end(),
                                [point](engine::Vec3 at) { return engine::Vec3::Distance(at, point) < 0.01f; }))
            << point.x << " " << point.y << " " << point.z;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    session.Shutdown();
}

}  // namespace
