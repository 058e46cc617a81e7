/*
 * Loads a player prefab from the equipment fixtures, runs it for two frames and compares the
 * components with the values the prefab is expected to hold. The first half reads fields and
 * references on the host, the controller, the selection and the items. The second half equips the
 * pistol through the player, so the loaded data is also seen at work in the camera and the
 * movement speed. World, item database, type registration and content root are set up in that
 * order before the prefab is loaded.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "equipment/EquipmentSelection.h"
#include "equipment/EquipmentTypes.h"
#include "equipment/PlayerEquipmentController.h"
#include "framework/FrameworkTypes.h"
#include "framework/actors/Player.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemTypes.h"
#include "player/PlayerTypes.h"
#include "tests/equipment/EquipmentRig.h"

using Varkon::Equipment::EquipmentHandler;
using Varkon::Equipment::EquipmentItem;

namespace {

// The player's equipment as a prefab describes it: every designer field of the host, the
// controller, the selection and the items reaches the components, and the references between
// them are wired.
TEST(EquipmentContent, APrefabWiresTheHostControllerSelectionAndItems) {
    engine::testing::World world;
    items_test::ScopedDatabase database{equipment_test::Categories()};
    // The prefab mixes components from the engine, the framework, the items and the equipment, so
    // the types of all these modules are registered before anything is loaded.
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    Varkon::RegisterFrameworkTypes();
    Varkon::Items::RegisterItemTypes();
    Varkon::RegisterPlayerTypes();
    Varkon::Equipment::RegisterEquipmentTypes();
    engine::LogCapture log;
    engine::Content::Initialize(RANGE_FIXTURES_DIR "/equipment");
    const engine::GameObject* prefab = engine::Content::LoadPrefab("prefabs/EquipmentPlayer.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* root = engine::Instantiate(prefab);
    world.Step(2);
    // Checked after two frames rather than right after the load, so warnings the components log
    // while starting up count as well.
    EXPECT_EQ(engine::Content::ProblemCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);

    auto* player = root->GetComponent<Varkon::Player>();
    auto* controller = root->GetComponent<Varkon::Equipment::PlayerEquipmentController>();
    auto* selection = root->GetComponent<Varkon::Equipment::EquipmentSelection>();
    auto* host = root->GetComponentInChildren<EquipmentHandler>(true);
    // An assertion, not an expectation: the lines below dereference all four pointers.
    ASSERT_TRUE(player && controller && selection && host);
    EXPECT_EQ(controller->ActiveEHandler(), host);
    EXPECT_TRUE(controller->m_AimWhileReloading && controller->m_ReloadWhileProne && !controller->m_AutoReloadOnEmpty);
    EXPECT_EQ(selection->m_FirstSelected, 2);
    EXPECT_FLOAT_EQ(selection->m_SelectThreshold, 0.2f);
    EXPECT_NE(selection->HolsterContainer(), nullptr);

    const engine::Transform* camera = root->GetTransform()->Find("Rig/Camera");
    EXPECT_EQ(host->ItemUseTransform(), camera);
    EXPECT_NE(host->FPArmsHandler(), nullptr);
    EXPECT_NE(host->EPhysicsHandler(), nullptr);
    EXPECT_EQ(host->ItemProperties().AmmoProperty(), "Rounds");
    EXPECT_EQ(host->ItemProperties().FireModeProperty(), "Fire Mode");
    // With the jump active and no aim, the factor is the jump modifier alone, 3.0. It is stopped
    // again so that the equip further down starts from a player who is not jumping.
    player->Jump.ForceStart();
    EXPECT_FLOAT_EQ(host->MovementSpreadMod(player), 3.0f);
    player->Jump.ForceStop();

    EquipmentItem* pistol = host->GetEquipmentItem(1001);
    ASSERT_NE(pistol, nullptr);
    EXPECT_FLOAT_EQ(pistol->GetTimeBetweenUses(), 0.25f);
    // The info is reached through the item the host registered under id 1001, so these values also
    // prove that the pistol got its own settings object.
    const Varkon::Equipment::EquipmentItemInfo& info = *pistol->EInfo();
    EXPECT_EQ(info.General.CrosshairID, 1);
    EXPECT_FLOAT_EQ(info.Equipping.Duration, 0.4f);
    ASSERT_EQ(info.Equipping.CameraForces.size(), 1u);
    EXPECT_EQ(info.Equipping.CameraForces[0].Force.Distribution, 2);
    EXPECT_FLOAT_EQ(info.Aiming.AimMovementSpeedMod, 0.6f);
    EXPECT_FLOAT_EQ(host->UnarmedItem()->EInfo()->Equipping.AnimationSpeed, 1.5f);

    // Taking the pistol out sets the equipment camera to the model's field of view.
    ASSERT_TRUE(player->EquipItem.Try(std::make_shared<Varkon::Items::Item>(*Varkon::Items::ItemDatabase::GetItemByName("Pistol"), 1), true));
    world.Step(2);
    EXPECT_EQ(host->EquipmentItem(), pistol);
    EXPECT_FLOAT_EQ(camera->GetGameObject()->GetComponent<engine::Camera>()->GetFieldOfView(), 50.0f);
    // The player is not aiming, so the factor is just the pistol's own movement modifier; the
    // aiming modifier of 0.6 read above does not enter into it.
    EXPECT_FLOAT_EQ(player->MovementSpeedFactor.Get(), 0.9f);
    engine::Content::Shutdown();
}

}  // namespace
