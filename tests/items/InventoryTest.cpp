/*
 * Checks the inventory component, which owns a list of containers and passes item operations on to
 * those that match a flag mask. The fixture sets up an actor while it is inactive, and activating
 * it builds the containers from the layout. A world step then starts the actor, and the start-up
 * records fill the named containers. Most tests build a small layout, run an operation and compare
 * counts and slots, and the last one takes the same path from a prefab file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemGenerator.h"
#include "items/ItemTypes.h"
#include "items/StartupInventory.h"
#include "tests/items/InventoryTestSupport.h"

using engine::GameObject;
using Varkon::Inventory;
using Varkon::Items::ContainerGenerator;
using Varkon::Items::Item;
using Varkon::Items::ItemContainer;
using Varkon::Items::ItemContainerFlags;
using Varkon::Items::ItemContainerSettings;
using Varkon::Items::ItemDatabase;
using Varkon::Items::ItemGenerator;
using Varkon::Items::ItemSlot;
using Varkon::Items::StartupInventory;
using namespace items_test;

namespace {

constexpr auto Storage = ItemContainerFlags::Storage;
constexpr auto Holster = ItemContainerFlags::Holster;
constexpr auto External = ItemContainerFlags::External;
constexpr auto Everything = ItemContainerFlags::Everything;

// The player's layout: a holster, then two pouches that admit one category each.
std::vector<ContainerGenerator> PlayerLayout() {
    // The order matters to the tests: a Storage mask reaches the ammo pouch before the heals
    // pouch, which decides where an add by name ends up.
    return {{"Holster", Holster, 6},
            {"Ammo Pouch", Storage, 8, false, {"Ammo"}},
            {"Heals Pouch", Storage, 3, false, {"Heals"}}};
}

// Each call to MakeActor adds another actor to the same world, so a test can compare several
// inventories without sharing any contents between them.
class Inventories : public testing::Test {
protected:
    // An actor whose inventory (and start-up filler, when given records) is configured before
    // its created hooks run, as a loaded file would be.
    Inventory* MakeActor(std::vector<ContainerGenerator> layout,
                         std::vector<StartupInventory::ItemContainerStartupItems> startup = {}) {
        GameObject* actor = m_World.CreateObject("Actor");
        // Switched off before any component is added, so that the created hooks wait until the
        // layout and records are in place. On an active object they would run against an empty
        // layout.
        actor->SetActive(false);
        m_Entity = actor->AddComponent<Varkon::Entity>();
        auto* inventory = actor->AddComponent<Inventory>();
        inventory->InitialContainers().List() = std::move(layout);
        // The filler is added only when there are records, so the other tests step or query an
        // inventory that nothing has filled.
        if (!startup.empty()) actor->AddComponent<StartupInventory>()->Records() = std::move(startup);
        // Activation runs the hooks, so the containers are already built when the pointer is
        // returned.
        actor->SetActive(true);
        return inventory;
    }

    // Dereferences the lookup, so the name has to exist in the test database.
    std::shared_ptr<Item> Make(const char* name, int count) const {
        return std::make_shared<Item>(*ItemDatabase::GetItemByName(name), count);
    }

    engine::testing::World m_World;
    ScopedDatabase m_Database{InventoryCategories()};
    // The entity of the latest MakeActor call; an earlier one is overwritten.
    Varkon::Entity* m_Entity = nullptr;
};

// Leaves GenerateMethod at its default, which picks the item by Name. Equal bounds give a fixed
// count.
ItemGenerator Specific(const char* name, int least, int most) {
    ItemGenerator generator;
    generator.Name = name;
    generator.CountRange = {least, most};
    return generator;
}

}  // namespace

TEST_F(Inventories, BuildsItsContainersInOrderAndBecomesItsActorsInventory) {
    Inventory* inventory = MakeActor(PlayerLayout());
    // ASSERT stops the test here, because the checks that follow index into the containers.
    ASSERT_TRUE(inventory->IsBuilt()) << "built when created";
    const Inventory::ContainerList& containers = inventory->Containers();
    ASSERT_EQ(containers.size(), 3u);
    EXPECT_EQ(inventory->GetAllContainerNames(), (std::vector<std::string>{"Holster", "Ammo Pouch", "Heals Pouch"}));
    EXPECT_EQ(containers[1]->Name(), "Ammo Pouch");
    EXPECT_EQ(containers[1]->Count(), 8);
    EXPECT_EQ(containers[1]->Flag(), Storage);
    EXPECT_EQ(containers[1]->ValidCategories(), (std::vector<std::string>{"Ammo"}));
    // Containers do not have a place of their own in the world; they report the transform of the
    // inventory that built them.
    EXPECT_EQ(containers[0]->GetTransform(), inventory->GetTransform());
    EXPECT_EQ(inventory->StartupContainers().Count(), 3u);

    // The actor finds its inventory through a handle. After the component is destroyed the handle
    // has to read as not alive instead of pointing to freed memory.
    EXPECT_EQ(m_Entity->Inventory().Get(), inventory);
    engine::Object::DestroyImmediate(inventory);
    EXPECT_FALSE(m_Entity->Inventory().IsAlive());
}

TEST_F(Inventories, AnInventoryOutsideAnyActorStillWorks) {
    // There is no Entity on this object, so both building and tearing down have to manage without
    // an actor to register with.
    GameObject* crate = m_World.CreateObject("Crate");
    crate->SetActive(false);
    auto* inventory = crate->AddComponent<Inventory>();
    inventory->InitialContainers().Add({"Box", Storage, 2});
    crate->SetActive(true);
    EXPECT_EQ(inventory->AddItem("Medkit", 2, Everything), 2);
    engine::Object::DestroyImmediate(crate);
}

// Found through the content fuzz target with a prefab whose container size was made huge: two
// billion slots were made at start-up, out of memory. It is one warning naming the container,
// and the cap.
TEST_F(Inventories, AHugeContainerSizeIsCappedWithAWarning) {
    // Capturing starts before the actor is made, because the warning is sent while the containers
    // are built.
    engine::LogCapture log;
    Inventory* inventory = MakeActor({{"Holster", Holster, 2000000000}, {"Pouch", Storage, 3}});
    ASSERT_EQ(inventory->Containers().size(), 2u);
    EXPECT_EQ(inventory->Containers()[0]->Count(), ContainerGenerator::kMaxSize);
    // The cap applies to the one container that exceeds it, and the next still gets its 3 slots.
    EXPECT_EQ(inventory->Containers()[1]->Count(), 3);
    // The warning names the container and the size asked for, which lets a content author find the
    // entry.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Container 'Holster': m_Size 2000000000"), 1u);
}

// Uses a plain TEST with its own world, because the fixture would install a database.
TEST(InventoryWithoutDatabase, IsDisabledWithOneErrorAndAddsNothing) {
    engine::testing::World world;
    engine::LogCapture log;
    GameObject* actor = world.CreateObject("Actor");
    actor->SetActive(false);
    auto* inventory = actor->AddComponent<Inventory>();
    inventory->InitialContainers().Add({"Holster", Holster, 2});
    actor->SetActive(true);

    EXPECT_FALSE(inventory->IsEnabled());
    EXPECT_FALSE(inventory->IsBuilt());
    // ASSERT guards the Entries()[0] lookups below, and the exact count shows that nothing else
    // was logged.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "No ItemDatabase found, this storage component will be disabled!");
    EXPECT_EQ(log.Entries()[0].contextId, inventory->GetInstanceID());

    // Operations build the containers on demand; without definitions nothing goes in.
    EXPECT_NE(inventory->GetContainerWithName("Holster"), nullptr);
    // The lookup by name above built the containers even though the component is disabled, so
    // callers do not have to check IsBuilt first.
    EXPECT_TRUE(inventory->IsBuilt());
    EXPECT_EQ(inventory->AddItem("Pistol", 1, Everything), 0);
    EXPECT_EQ(log.Entries().size(), 1u) << "the missing database is reported once";
}

TEST_F(Inventories, FlagMasksSelectContainersWhoseFlagLiesInsideThem) {
    std::vector<ContainerGenerator> layout = PlayerLayout();
    // A flag of zero has no bits that could lie outside a mask. It is added last so that it is
    // found only when none of the earlier containers match.
    layout.push_back({"Anything", static_cast<ItemContainerFlags>(0), 1});
    Inventory* inventory = MakeActor(layout);
    struct Case {
        ItemContainerFlags mask;
        const char* first;  // nullptr: none matches
    };
    // A container matches when its flag has no bit outside the mask, and the first match in layout
    // order wins. Holster | Storage therefore finds the holster, and External gets past the three
    // flagged containers to "Anything".
    const Case cases[] = {
        {Storage, "Ammo Pouch"},
        {Holster, "Holster"},
        {Holster | Storage, "Holster"},
        {Everything, "Holster"},
        {External, "Anything"},  // a container without a flag matches every mask
    };
    for (const Case& c : cases) {
        ItemContainer* found = inventory->GetContainerWithFlags(c.mask);
        ASSERT_NE(found, nullptr) << static_cast<int>(c.mask);
        EXPECT_EQ(found->Name(), c.first) << static_cast<int>(c.mask);
        EXPECT_TRUE(inventory->HasContainerWithFlags(c.mask));
    }

    // A second actor without the flagless container, so that External really has nothing to match.
    Inventory* flagged = MakeActor(PlayerLayout());
    EXPECT_EQ(flagged->GetContainerWithFlags(External), nullptr);
    EXPECT_FALSE(flagged->HasContainerWithFlags(External));
    EXPECT_EQ(flagged->GetContainerWithName("Heals Pouch"), flagged->Containers()[2].get());
    // Names are compared exactly, including upper and lower case.
    EXPECT_EQ(flagged->GetContainerWithName("heals pouch"), nullptr);
}

// The first container that matches the mask is the only one tried, even when it refuses the item
// and a later one would take it.
TEST_F(Inventories, AddingByNameOrIdUsesOnlyTheFirstMatchingContainer) {
    Inventory* inventory = MakeActor(PlayerLayout());
    struct Case {
        const char* name;
        int amount;
        ItemContainerFlags mask;
        int added;
    };
    // The rows share one inventory, so their order matters. The medkit put in the holster takes
    // one of its 6 slots, which leaves room for 5 of the 10 pistols in the next row.
    const Case cases[] = {
        {"Pistol Ammo", 30, Storage, 30},
        {"Medkit", 1, Storage, 0},  // the ammo pouch refuses it; the heals pouch is not tried
        {"Medkit", 1, Holster, 1},
        {"Pistol", 10, Holster, 5},  // one slot holds the medkit
        {"Pistol", 1, External, 0},
        {"Pistol Ammo", 0, Storage, 0},
        {"No Such Item", 1, Everything, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inventory->AddItem(c.name, c.amount, c.mask), c.added) << c.name << " x" << c.amount;
    }
    // Adding by id tops up the 30 rounds from the first row, giving 35. The refused medkit left no
    // trace, so only the one in the holster is counted.
    EXPECT_EQ(inventory->AddItem(PistolAmmoId, 5, Storage), 5);
    EXPECT_EQ(inventory->GetItemCount("Pistol Ammo"), 35);
    EXPECT_EQ(inventory->GetItemCount(MedkitId), 1);
}

// Unlike an add by name, placing an object goes on to the next matching container after a refusal.
TEST_F(Inventories, PlacingAnItemObjectTriesEachMatchingContainer) {
    Inventory* inventory = MakeActor(PlayerLayout());
    const std::shared_ptr<Item> medkit = Make("Medkit", 2);
    EXPECT_TRUE(inventory->AddItem(medkit, Storage)) << "refused by the ammo pouch, taken by the heals pouch";
    EXPECT_EQ(inventory->GetContainerWithName("Heals Pouch")->GetItemCount(MedkitId), 2);
    // Both pouches match the mask but neither admits guns, so the search ends in false.
    EXPECT_FALSE(inventory->AddItem(Make("Pistol", 1), Storage));
    EXPECT_FALSE(inventory->AddItem(std::shared_ptr<Item>(), Everything));

    const std::shared_ptr<Item> pistol = Make("Pistol", 1);
    // Checked before the pistol is added, so that the later true answers come from the item placed
    // and not from an earlier match.
    EXPECT_FALSE(inventory->ItemExist(*pistol, Everything));
    EXPECT_TRUE(inventory->AddItem(pistol, Everything));
    EXPECT_TRUE(inventory->ItemExist(*Make("Pistol", 1), Holster)) << "an item of the same kind";
    EXPECT_FALSE(inventory->ItemExist(*pistol, Storage));

    // Compares addresses, so the result has to be the container's own slot and not a copy of it.
    EXPECT_EQ(inventory->GetItemSlot(pistol.get()), &(*inventory->Containers()[0])[0]);
    EXPECT_TRUE(inventory->RemoveItem(pistol.get()));
    // The pistol is still alive through the test's own pointer, so the second removal fails
    // because it is no longer stored, not because the pointer is stale.
    EXPECT_FALSE(inventory->RemoveItem(pistol.get()));
    EXPECT_EQ(inventory->GetItemSlot(pistol.get()), nullptr);
}

TEST_F(Inventories, RemovingTakesFromTheMatchingContainersInOrder) {
    struct Case {
        int amount;
        ItemContainerFlags mask;
        int removed;
        // Units left in the first and second container, which start with 4 and 20.
        int firstLeft;
        int secondLeft;
    };
    // Removing 10 takes all 4 from the belt and 6 from the bag, which leaves 14. Asking for 30
    // returns the 24 there are. A request for 3 is met by the belt, so the bag is untouched, and
    // the Holster mask reaches neither of them.
    const Case cases[] = {
        {10, Storage, 10, 0, 14},
        {30, Storage, 24, 0, 0},
        {3, Storage, 3, 1, 20},
        {10, Holster, 0, 4, 20},
        {0, Storage, 0, 4, 20},
    };
    for (const Case& c : cases) {
        for (const bool byId : {true, false}) {
            // Built anew for each run, because every call that removes something changes the
            // starting counts.
            Inventory* inventory = MakeActor({{"Belt", Storage, 2}, {"Bag", Storage, 2}, {"Holster", Holster, 1}});
            // Filled through the containers themselves, since an add through the inventory would
            // use only the belt, the first match.
            inventory->Containers()[0]->AddItem("Pistol Ammo", 4);
            inventory->Containers()[1]->AddItem("Pistol Ammo", 20);
            const int removed = byId ? inventory->RemoveItemsWithID(PistolAmmoId, c.amount, c.mask)
                                     : inventory->RemoveItemsWithName("Pistol Ammo", c.amount, c.mask);
            const std::string label = (byId ? "by id, " : "by name, ") + std::to_string(c.amount);
            EXPECT_EQ(removed, c.removed) << label;
            EXPECT_EQ(inventory->Containers()[0]->GetItemCount(PistolAmmoId), c.firstLeft) << label;
            EXPECT_EQ(inventory->Containers()[1]->GetItemCount(PistolAmmoId), c.secondLeft) << label;
        }
    }
}

// An added container joins the adds, counts and change messages, but it does not appear in the
// names list or in slot lookups, which cover only what the inventory built from its layout.
TEST_F(Inventories, AddedContainersTakePartInOperationsButNotInSlotLookups) {
    Inventory* inventory = MakeActor({{"Holster", Holster, 1}});
    auto crate = std::make_shared<ItemContainer>(ItemContainerSettings{.name = "Crate", .size = 2, .flag = External});
    int changes = 0;
    inventory->ContainerChanged.AddListener([&changes] { ++changes; });

    // The second call must neither list the crate again nor listen to it again; a double listener
    // would make the change count below 2 instead of 1.
    inventory->AddContainer(crate, true);
    inventory->AddContainer(crate, true);
    ASSERT_EQ(inventory->Containers().size(), 2u) << "added once";
    EXPECT_EQ(inventory->GetAllContainerNames(), (std::vector<std::string>{"Holster"}));
    const std::shared_ptr<Item> pistol = Make("Pistol", 1);
    // The External mask leaves out the holster, so the pistol can only go into the crate.
    EXPECT_TRUE(inventory->AddItem(pistol, External));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(inventory->GetItemCount(PistolId), 1);
    EXPECT_EQ(inventory->GetItemSlot(pistol.get()), nullptr) << "only the built containers are searched";

    // False takes the container out of the list and stops listening to it. The crate itself lives
    // on through the test's pointer, so it can still be changed to show that.
    inventory->AddContainer(crate, false);
    EXPECT_EQ(inventory->Containers().size(), 1u);
    crate->RemoveItem(pistol.get());
    EXPECT_EQ(changes, 1) << "no longer heard";
    // A null container is ignored, so later walks over the list do not meet an empty entry.
    inventory->AddContainer(nullptr, true);
    EXPECT_EQ(inventory->Containers().size(), 1u);
}

TEST_F(Inventories, ChangesArriveInOrderAndAFaultyListenerDoesNotBreakTheOperation) {
    Inventory* inventory = MakeActor({{"Pouch", Storage, 2}});
    ItemContainer& pouch = *inventory->Containers()[0];
    const std::shared_ptr<Item> ammo = Make("Pistol Ammo", 10);

    // The item listener is registered before the slot takes the item, so it hears the change
    // first. Each higher message is sent from inside the one below it, so the other test
    // listeners, registered after the system's own, hear the deepest level first.
    std::vector<std::string> order;
    ammo->StackChanged.AddListener([&order] { order.push_back("item"); });
    pouch[0].SetItem(ammo);
    pouch[0].Changed.AddListener([&order](const ItemSlot&, Varkon::Items::SlotChangeType) { order.push_back("slot"); });
    pouch.Changed.AddListener([&order](const ItemSlot&) { order.push_back("container"); });
    inventory->ContainerChanged.AddListener([&order] { order.push_back("inventory"); });
    // The 5 rounds go onto the stack of 10 already in the slot, so one change passes through each
    // level.
    EXPECT_EQ(inventory->AddItem("Pistol Ammo", 5, Storage), 5);
    EXPECT_EQ(order, (std::vector<std::string>{"item", "inventory", "container", "slot"}));

    // Messages are sent from inside the add or remove, so an exception that escaped a listener
    // would stop the operation half-way and leave the stacks wrong.
    inventory->ContainerChanged.AddListener([] { throw std::runtime_error("faulty listener"); });
    // The first stack holds 15 and its limit is 120, so 105 go there and the other 95 open the
    // second slot.
    EXPECT_EQ(inventory->AddItem("Pistol Ammo", 200, Storage), 200) << "fills the first stack and opens a second";
    EXPECT_EQ(Stacks(pouch), (std::vector{120, 95}));
    // Empties the first stack of 120 and takes the last 10 from the second, which leaves 85.
    EXPECT_EQ(inventory->RemoveItemsWithName("Pistol Ammo", 130, Storage), 130);
    EXPECT_EQ(Stacks(pouch), (std::vector{0, 85}));
}

TEST_F(Inventories, StartUpFillsTheNamedContainersWhenTheActorStarts) {
    ItemGenerator medkits = Specific("Medkit", 2, 2);
    ItemGenerator anyAmmo;
    anyAmmo.GenerateMethod = ItemGenerator::Method::RandomFromCategory;
    anyAmmo.Category = "Ammo";
    anyAmmo.CountRange = {20, 20};  // fits one stack of either kind of ammunition
    ItemGenerator anything;
    anything.GenerateMethod = ItemGenerator::Method::Random;
    anything.CountRange = {1, 1};
    // A copy of the ammunition generator with a category that has no items, so it must yield
    // nothing rather than fall back to another item.
    ItemGenerator noCategory = anyAmmo;
    noCategory.Category = "Tools";
    std::vector<ContainerGenerator> layout = PlayerLayout();
    layout.push_back({"Bag", Storage, 4});
    // Records are matched to containers by name. "Missing" matches none and is skipped, and the
    // records after it are still applied. An unknown item or one the container refuses is likewise
    // passed over.
    Inventory* inventory = MakeActor(layout, {
        {"Holster", {Specific("Pistol", 1, 1), Specific("Shotgun", 1, 1)}},
        {"Missing", {Specific("Pistol", 1, 1)}},
        {"Ammo Pouch", {anyAmmo, Specific("Medkit", 1, 1)}},
        {"Heals Pouch", {medkits, Specific("No Such Item", 1, 1)}},
        {"Bag", {anything, noCategory}},
    });
    EXPECT_EQ(inventory->GetItemCount(PistolId), 0) << "nothing before the actor starts";
    // Filling belongs to the actor's start, which comes with the first step and not with
    // activation.
    m_World.Step();

    const ItemContainer& holster = *inventory->GetContainerWithName("Holster");
    EXPECT_EQ(holster[0].GetItem()->Name(), "Pistol");
    EXPECT_EQ(holster[1].GetItem()->Name(), "Shotgun");
    EXPECT_FALSE(holster[2].HasItem());
    const ItemContainer& ammo = *inventory->GetContainerWithName("Ammo Pouch");
    ASSERT_TRUE(ammo[0].HasItem());
    // Either kind of ammunition may have been drawn, so the checks look at the count and category
    // and not at the name.
    EXPECT_EQ(ammo[0].GetItem()->CurrentStackSize(), 20);
    EXPECT_EQ(ItemDatabase::GetItemById(ammo[0].GetItem()->Id())->Category(), "Ammo");
    EXPECT_FALSE(ammo[1].HasItem()) << "the medkit is refused by the ammo pouch";
    EXPECT_EQ(inventory->GetItemCount(MedkitId), 2);
    const ItemContainer& bag = *inventory->GetContainerWithName("Bag");
    EXPECT_EQ(Stacks(bag), (std::vector{1, 0, 0, 0})) << "one random item; the unknown category gives nothing";
    EXPECT_NE(ItemDatabase::GetItemById(bag[0].GetItem()->Id()), nullptr);

    // A later step must not apply the records again, or the holster would gain a second pistol.
    m_World.Step();
    EXPECT_EQ(inventory->GetItemCount(PistolId), 1) << "only once";
}

TEST_F(Inventories, StartUpWithoutAnInventoryDoesNothing) {
    GameObject* actor = m_World.CreateObject("Actor");
    actor->AddComponent<Varkon::Entity>();
    actor->AddComponent<StartupInventory>()->Records() = {{"Holster", {Specific("Pistol", 1, 1)}}};
    // Capturing starts just before the step, so the empty log speaks for the actor's start: a
    // filler without an inventory beside it stays silent.
    engine::LogCapture log;
    m_World.Step();
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ItemGenerator, CountsAreDrawnFromTheWholeRangeAndClampedToOneToAHundred) {
    engine::testing::World world;
    // A fixed seed makes the draws the same on each run, so the test cannot fail by chance on some
    // runs only.
    engine::Random::InitState(7);
    struct Case {
        int least;
        int most;
        int low;
        int high;
    };
    // Rows give the range set, then the lowest and highest count allowed. The range 0 to 0 becomes
    // 1, and 150 to 200 becomes 100. Bounds given the wrong way round, 5 to 3, count as 3 to 5.
    const Case cases[] = {
        {24, 24, 24, 24}, {0, 0, 1, 1}, {-5, -1, 1, 1}, {150, 200, 100, 100}, {3, 5, 3, 5}, {5, 3, 3, 5},
    };
    for (const Case& c : cases) {
        ItemGenerator generator = Specific("Any", c.least, c.most);
        // One entry for each allowed count: 3 to 5 gives three, with index 0 standing for 3.
        std::vector<bool> seen(static_cast<size_t>(c.high - c.low + 1), false);
        // No row has more than three possible counts, so 200 draws are ample to meet each of them.
        for (int i = 0; i < 200; ++i) {
            const int count = generator.GetRandomCount();
            // These have to be ASSERTs and come before the indexing below, because a count outside
            // the range would write outside `seen`.
            ASSERT_GE(count, c.low) << c.least << ".." << c.most;
            ASSERT_LE(count, c.high) << c.least << ".." << c.most;
            seen[static_cast<size_t>(count - c.low)] = true;
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(seen[i]) << c.least << ".." << c.most << " never drew " << c.low + static_cast<int>(i);
        }
    }
    // A generator left as it is draws from 1 to 100, the same limits that counts are clamped to.
    EXPECT_EQ(ItemGenerator().CountRange.x, 1);
    EXPECT_EQ(ItemGenerator().CountRange.y, 100);
}

// The component entries meant for the player prefab, loaded from a file the way the game loads
// them: the fields' names and forms are the ones content uses.
TEST_F(Inventories, ThePlayerEntriesLoadFromAPrefabAndFillTheStartingContainers) {
    // The component types are registered before the prefab is loaded, so that its entries can be
    // turned into components.
    Varkon::RegisterFrameworkTypes();
    Varkon::Items::RegisterItemTypes();
    // Set up before the content is opened, so messages from loading are caught along with those
    // from building and filling.
    engine::LogCapture log;
    engine::Content::Initialize(std::string(RANGE_FIXTURES_DIR) + "/items/startup");
    const GameObject* prefab = engine::Content::LoadPrefab("prefabs/Player.json");
    ASSERT_NE(prefab, nullptr);
    GameObject* player = engine::Instantiate(prefab);
    // The step starts the player, which is when the start-up records are applied.
    m_World.Step();

    auto* actor = player->GetComponent<Varkon::Player>();
    auto* inventory = player->GetComponent<Inventory>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(actor->Inventory().Get(), inventory);
    ASSERT_EQ(inventory->Containers().size(), 3u);
    const ItemContainer& holster = *inventory->Containers()[0];
    const ItemContainer& ammo = *inventory->Containers()[1];
    const ItemContainer& heals = *inventory->Containers()[2];
    EXPECT_EQ(holster.Name(), "Holster");
    EXPECT_EQ(holster.Flag(), Holster);
    EXPECT_EQ(holster.Count(), 6);
    // One pistol in the first of 6 slots; the other slots are checked too, so an extra item would
    // show.
    EXPECT_EQ(Stacks(holster), (std::vector{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(holster[0].GetItem()->Name(), "Pistol");
    EXPECT_EQ(ammo.Name(), "Ammo Pouch");
    EXPECT_EQ(ammo.Flag(), Storage);
    EXPECT_EQ(Stacks(ammo), (std::vector{24, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ammo[0].GetItem()->Name(), "Pistol Ammo");
    EXPECT_EQ(ammo.ValidCategories(), (std::vector<std::string>{"Ammo"}));
    EXPECT_EQ(heals.Name(), "Heals Pouch");
    EXPECT_EQ(heals.ValidCategories(), (std::vector<std::string>{"Heals"}));
    // The heals pouch is built but stays empty.
    EXPECT_EQ(Stacks(heals), (std::vector{0, 0, 0}));
    // Any captured message, even a warning, fails the test and prints its text, so a misspelt
    // field that is reported while loading cannot go unnoticed.
    for (const engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;

    // The player is destroyed while the content its prefab came from is still open, and only then
    // is the content shut down.
    engine::Object::DestroyImmediate(player);
    engine::Content::Shutdown();
}
