/*
 * These tests run the heals counter against a player and an inventory in a small engine world.
 * HealsRig builds the player first, then an interface root with the counter below it, and the two
 * stay unconnected until Attach() hands the player to the manager. After that a test changes
 * health or items on the player's side and reads the outcome from the text and from the canvas
 * group's alpha. Whatever is set before Attach() therefore tests the first reading, and whatever
 * is set after it tests the listening.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/ItemContainer.h"
#include "tests/items/InventoryTestSupport.h"
#include "ui/UIManager.h"
#include "ui/UI_HealsInfo.h"

using engine::GameObject;
using Varkon::Player;
using Varkon::Items::ContainerGenerator;
using Varkon::Items::ItemContainerFlags;
using namespace Varkon::UserInterface;

namespace {

// A player with an inventory (a holster, and a heals pouch unless told otherwise) and an
// interface root holding the heals counter, threshold 25.
struct HealsRig {
    explicit HealsRig(bool withPouch = true) {
        GameObject* actor = world.CreateObject("Player");
        // The actor stays inactive until its container list is filled, so the inventory first
        // becomes active with the complete list.
        actor->SetActive(false);
        player = actor->AddComponent<Player>();
        inventory = actor->AddComponent<Varkon::Inventory>();
        inventory->InitialContainers().List().push_back({"Holster", ItemContainerFlags::Holster, 6});
        if (withPouch) {
            // The counter finds its container by this exact name; the warning expected in the test
            // without a pouch quotes it.
            inventory->InitialContainers().List().push_back(
                {"Heals Pouch", ItemContainerFlags::Storage, 3, false, {"Heals"}});
        }
        actor->SetActive(true);

        GameObject* root = world.CreateObject("Interface");
        root->AddComponent<engine::RectTransform>();
        manager = root->AddComponent<UIManager>();
        manager->SetCanvas(root->AddComponent<engine::Canvas>());
        GameObject* counter = world.CreateObject("Heals", root);
        counter->AddComponent<engine::RectTransform>();
        group = counter->AddComponent<engine::CanvasGroup>();
        text = counter->AddComponent<engine::Text>();
        heals = counter->AddComponent<UI_HealsInfo>();
        heals->SetHealsAmountText(text);
        heals->SetHealCanvas(group);
        heals->SetLowHealthThreshold(25.0f);
    }
    void Attach() { manager->AttachToPlayer(player); }

    // Members are built in this order and destroyed in reverse, so the capture is open before the
    // world exists and closes after it is gone.
    engine::LogCapture log;
    engine::testing::World world;
    // Offered in the world's own context, so after it.
    items_test::ScopedDatabase database{items_test::InventoryCategories()};
    // Bare pointers to components that live on the world's objects, valid only as long as the rig.
    Player* player = nullptr;
    Varkon::Inventory* inventory = nullptr;
    UIManager* manager = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    UI_HealsInfo* heals = nullptr;
};

TEST(HealsCounter, CountsTheUnitsInThePouchAndFollowsItsChanges) {
    HealsRig rig;
    // Added before attaching, so the "x 2" below has to come from the attachment itself and not
    // from a change the counter heard.
    rig.inventory->AddItem(items_test::MedkitId, 2, ItemContainerFlags::Storage);
    rig.Attach();
    EXPECT_EQ(rig.text->GetText(), "x 2");

    // Four more spill into a second stack; the count is over every slot.
    rig.inventory->AddItem(items_test::MedkitId, 4, ItemContainerFlags::Storage);
    EXPECT_EQ(rig.text->GetText(), "x 6");
    // 2 + 4 - 5 leaves 1.
    rig.inventory->RemoveItemsWithID(items_test::MedkitId, 5, ItemContainerFlags::Storage);
    EXPECT_EQ(rig.text->GetText(), "x 1");
    // Items elsewhere are not heals.
    rig.inventory->AddItem(items_test::PistolId, 1, ItemContainerFlags::Holster);
    EXPECT_EQ(rig.text->GetText(), "x 1");
}

TEST(HealsCounter, ShowsBelowTheThresholdAndHidesAtDeath) {
    HealsRig rig;
    // Health and alpha are both set before attaching. 60 is not below 25, and starting from alpha
    // 1 proves that the attachment wrote the 0.
    rig.player->Health.Set(60.0f);
    rig.group->m_Alpha = 1.0f;
    rig.Attach();
    // Attaching at 60 hides it at once.
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);

    struct Step {
        float health, alpha;
    };
    // The counter shows for health above 0 and strictly below 25: 24.9 shows it, 25 itself hides
    // it. Health 0 hides it although it is below the threshold, and the step to 10 shows that it
    // comes back after that.
    const Step steps[] = {{20, 1}, {25, 0}, {24.9f, 1}, {0, 0}, {10, 1}, {100, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.health);
        rig.player->Health.Set(s.health);
        EXPECT_EQ(rig.group->m_Alpha, s.alpha);
    }

    // Hidden and switched off, the counter is left alone until health is low again.
    rig.group->m_Alpha = 0.5f;
    rig.group->GetGameObject()->SetActive(false);
    // 90 is another value above the threshold, so this change gives no reason to show the counter.
    // Alpha 0.5 is neither the shown nor the hidden value, so a write of either would be noticed.
    rig.player->Health.Set(90.0f);
    EXPECT_EQ(rig.group->m_Alpha, 0.5f);
}

TEST(HealsCounter, WithoutItsContainerItWarnsOnceAndListensToNothing) {
    HealsRig rig(false);
    // A text unlike the "x 2" form of a real count, so it would be visibly replaced if the counter
    // wrote one.
    rig.text->SetText("x ?");
    rig.group->m_Alpha = 1.0f;
    rig.Attach();
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "the player has no container named 'Heals Pouch'"), 1u);
    EXPECT_EQ(rig.heals->HealsContainer(), nullptr);
    // The missing container does not stop the counter from being hidden on attachment.
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);

    // Health 10 would show a listening counter. Healing is started and stopped too, so that a
    // reaction to either would also be caught.
    rig.player->Health.Set(10.0f);
    rig.player->Healing.ForceStart();
    rig.player->Healing.ForceStop();
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);
    EXPECT_EQ(rig.text->GetText(), "x ?");
}

TEST(HealsCounter, ASecondAttachmentFollowsOnlyTheNewPlayer) {
    HealsRig first;
    first.Attach();
    GameObject* actor = first.world.CreateObject("Next");
    actor->SetActive(false);
    auto* next = actor->AddComponent<Player>();
    auto* nextInventory = actor->AddComponent<Varkon::Inventory>();
    nextInventory->InitialContainers().List().push_back({"Heals Pouch", ItemContainerFlags::Storage, 3});
    actor->SetActive(true);
    // Three medkits are in the new pouch before the switch, so the text must be read afresh from
    // the new container.
    nextInventory->AddItem(items_test::MedkitId, 3, ItemContainerFlags::Storage);
    first.manager->AttachToPlayer(next);
    EXPECT_EQ(first.text->GetText(), "x 3");

    // The old player still changes after the switch. A leftover link would alter the text or, as 5
    // is below 25, raise the alpha; the same health on the new player does raise it.
    first.inventory->AddItem(items_test::MedkitId, 1, ItemContainerFlags::Storage);
    first.player->Health.Set(5.0f);
    EXPECT_EQ(first.text->GetText(), "x 3");
    EXPECT_EQ(first.group->m_Alpha, 0.0f);
    next->Health.Set(5.0f);
    EXPECT_EQ(first.group->m_Alpha, 1.0f);
}

}  // namespace
