#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioTypes.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/UiDrawList.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentTypes.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"
#include "framework/actors/Player.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ItemTypes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIManager.h"
#include "ui/UITypes.h"

namespace {

// The shipped interface with a rifle in the hands being fired and reloaded without pause: the
// counts change, the prompt comes and goes, the crosshair kicks and recolours, the panel pulses
// and the canvas is laid out and drawn every frame. Once warmed up, none of it allocates.
TEST(CombatHudAllocation, FiringAndReloadingFramesAllocateNothing) {
    engine::testing::World world;
    uitest::AnimationStep animation;
    engine::RegisterRenderTypes();
    engine::RegisterCanvasTypes();
    // The item database is found among every shipped asset, and the weapons' settings name sound clips.
    engine::RegisterAudioTypes();
    Varkon::Items::RegisterItemTypes();
    Varkon::Equipment::RegisterEquipmentTypes();
    Varkon::UserInterface::RegisterUITypes();
    engine::Screen::SetSize(1280, 720);
    engine::Content::Initialize(RANGE_CONTENT_DIR);
    const engine::GameObject* prefab = engine::Content::LoadPrefab("prefabs/Interface.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* root = engine::Instantiate(prefab);

    Varkon::Player* player = uitest::NewShippedPlayer(world);
    player->UseItem.SetTryer({player, [](const bool&, const int&) { return true; }});
    auto* host = world.CreateObject("Host", player->GetGameObject())->AddComponent<Varkon::Equipment::EquipmentHandler>();
    auto info = std::make_unique<Varkon::Equipment::GunInfo>();
    auto* rifle = world.CreateObject("Rifle", host->GetGameObject())->AddComponent<Varkon::Equipment::Gun>();
    rifle->SetEquipmentInfo(info.get());
    rifle->Initialize(*host);
    host->SetItem(Varkon::Items::Item::Create("Assault Rifle", 1));
    player->Inventory()->GetContainerWithName("Heals Pouch")->AddItem("Medkit", 1);
    player->Health.Set(20.0f);
    root->GetComponent<Varkon::UserInterface::UIManager>()->AttachToPlayer(player);
    player->ActiveEquipmentItem.Set(rifle);

    engine::UiDrawList list;
    engine::CanvasBatcher batcher;
    int inMagazine = 30;
    auto frame = [&] {
        // A shot a frame; an empty magazine refills at once.
        inMagazine = inMagazine == 0 ? 30 : inMagazine - 1;
        rifle->CurrentAmmoInfo.Set({inMagazine, 60 + inMagazine});
        player->UseItem.Try(false, 0);
        world.Step();
        engine::Canvas::BuildDrawList(list, batcher);
    };
    // Two magazines: every count has been drawn once and every list has reached its size.
    for (int i = 0; i < 62; ++i) frame();
    const long before = testsupport::Allocations();
    for (int i = 0; i < 124; ++i) frame();
    EXPECT_EQ(testsupport::Allocations() - before, 0);

    engine::Content::Shutdown();
    engine::Screen::Reset();
}

}  // namespace
