/*
 * Checks item slots and the containers built from them: how many units go in or out, which items
 * are admitted, and who hears of a change. Google Test builds a new fixture for each test, so each
 * gets its own world and item database. Containers are usually filled slot by slot before a
 * recorder is attached, which leaves only the tested call's messages in it. Table rows give the
 * starting stacks and the call, and the test compares the return value, the stacks and the
 * messages. Changes rise from the item to its slot and then to the container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ItemDatabase.h"
#include "items/ItemSlot.h"
#include "tests/items/InventoryTestSupport.h"

using Varkon::Items::Item;
using Varkon::Items::ItemContainer;
using Varkon::Items::ItemContainerFlags;
using Varkon::Items::ItemContainerSettings;
using Varkon::Items::ItemDatabase;
using Varkon::Items::ItemInfo;
using Varkon::Items::ItemSlot;
using Varkon::Items::SlotChangeType;
using namespace items_test;

namespace {

// Info and Make look definitions up in the database member, so they can be used only while the
// fixture is alive. Members are destroyed in reverse order, so the world outlasts the database.
class Containers : public testing::Test {
protected:
    // Dereferences the lookup directly, so the name has to be one that the test database defines.
    const ItemInfo& Info(const char* name) const { return *ItemDatabase::GetItemByName(name); }
    // Each call makes a separate object. Two calls with the same arguments give items of one kind
    // that are not the same item, and the identity tests depend on that.
    std::shared_ptr<Item> Make(const char* name, int count) const { return std::make_shared<Item>(Info(name), count); }

    // A container whose slots hold `stacks` of `name` (0 leaves a slot empty).
    std::unique_ptr<ItemContainer> Filled(const char* name, const std::vector<int>& stacks, bool oneStack = false,
                                          std::vector<std::string> categories = {}) const {
        // The number of entries in `stacks` sets the size, so {20, 0} gives two slots, the second
        // of them empty.
        ItemContainerSettings settings{.name = "Test",
                                       .size = static_cast<int>(stacks.size()),
                                       .flag = ItemContainerFlags::Storage,
                                       .oneStackPerItem = oneStack,
                                       .validCategories = std::move(categories)};
        auto container = std::make_unique<ItemContainer>(std::move(settings));
        for (size_t i = 0; i < stacks.size(); ++i) {
            // Slots are written directly because AddItem would fill from the front. Layouts with
            // gaps or partly filled stacks, such as {5, 0, 5}, could not be set up through it.
            if (stacks[i] > 0) (*container)[static_cast<int>(i)].SetItem(Make(name, stacks[i]));
        }
        return container;
    }

    engine::testing::World m_World;
    ScopedDatabase m_Database{InventoryCategories()};
};

// Keeps the kinds of message in the order they arrive. Listeners are bound to this object's
// address, so it has to stay in place while the slot can still send.
struct SlotEvents {
    std::vector<SlotChangeType> types;
    void OnChanged(const ItemSlot&, SlotChangeType type) { types.push_back(type); }
};

}  // namespace

// A slot passes on its item's stack and property changes as its own. When the item is replaced, it
// has to stop listening to the old one, or changes to an item held elsewhere would appear as
// changes of this slot.
TEST_F(Containers, SlotReannouncesItsItemAndForgetsTheOneItReplaced) {
    ItemSlot slot;
    SlotEvents events;
    slot.Changed.AddListener({&events, &SlotEvents::OnChanged});

    const std::shared_ptr<Item> first = Make("Pistol", 1);
    slot.SetItem(first);
    slot.SetItem(first);  // the same object again: nothing to announce
    // The stack is already 1, so this sets no new value and no StackChanged is expected in the
    // list below.
    first->SetCurrentStackSize(1);
    first->GetProperty("Ammo")->SetInteger(3);
    EXPECT_EQ(events.types, (std::vector{SlotChangeType::ItemChanged, SlotChangeType::PropertyChanged}));

    // Cleared so that the next comparison covers only the replacement and what follows it.
    events.types.clear();
    const std::shared_ptr<Item> second = Make("Shells", 4);
    slot.SetItem(second);
    // Both items are changed after the swap, but only one StackChanged may arrive: the one for the
    // shells going from 4 to 5.
    first->GetProperty("Ammo")->SetInteger(7);
    first->SetCurrentStackSize(2);
    second->SetCurrentStackSize(5);
    EXPECT_EQ(events.types, (std::vector{SlotChangeType::ItemChanged, SlotChangeType::StackChanged}))
        << "the replaced item is no longer heard";
}

// A slot listens to its item, and the item is shared, so it can live longer than the slot.
// Destroying the container therefore has to remove the listener, or the change from 4 to 9 would
// call into a slot that is gone.
TEST_F(Containers, ItemThatOutlivesItsSlotNoLongerCallsIt) {
    const std::shared_ptr<Item> held = Make("Shells", 4);
    {
        ItemContainer container({.name = "Pouch", .size = 1, .flag = ItemContainerFlags::Storage});
        container[0].SetItem(held);
    }
    held->SetCurrentStackSize(9);  // under the address sanitizer a dangling listener shows here
    EXPECT_EQ(held->CurrentStackSize(), 9);
}

// Both calls return the units really moved, which can be fewer than asked for, and a call that
// moves nothing must send nothing.
TEST_F(Containers, StackAddsAndRemovalsAreBoundedAndAnnounced) {
    struct Case {
        const char* name;
        int start;
        // Chooses the call: true runs AddToStack, false runs RemoveFromStack.
        bool add;
        int amount;
        int result;
        int stackAfter;  // 0: the slot was emptied
        std::vector<SlotChangeType> events;
    };
    const auto Stack = SlotChangeType::StackChanged;
    const auto ItemChanged = SlotChangeType::ItemChanged;
    // Shells stack to 30, so adding 25 to 20 places 10 and ends at 30. Removing 50 from 20 gives
    // back 20 and empties the slot, which is announced as one ItemChanged with no StackChanged
    // before it. Zero and negative amounts change nothing in either direction.
    const Case cases[] = {
        {"Shells", 20, true, 5, 5, 25, {Stack}},
        {"Shells", 20, true, 25, 10, 30, {Stack}},
        {"Shells", 30, true, 5, 0, 30, {}},
        {"Shells", 20, true, 0, 0, 20, {}},
        {"Shells", 20, true, -4, 0, 20, {}},
        {"Pistol", 1, true, 5, 0, 1, {}},  // does not stack
        {"Shells", 20, false, 5, 5, 15, {Stack, Stack}},  // through the item, then once more from the slot
        {"Shells", 20, false, 0, 0, 20, {}},
        {"Shells", 20, false, -3, 0, 20, {}},
        {"Shells", 20, false, 20, 20, 0, {ItemChanged}},
        {"Shells", 20, false, 50, 20, 0, {ItemChanged}},
    };
    for (const Case& c : cases) {
        ItemSlot slot;
        slot.SetItem(Make(c.name, c.start));
        // The recorder is attached after the slot is filled, otherwise each list would begin with
        // the ItemChanged from SetItem.
        SlotEvents events;
        slot.Changed.AddListener({&events, &SlotEvents::OnChanged});
        const int result = c.add ? slot.AddToStack(c.amount) : slot.RemoveFromStack(c.amount);
        const std::string label = std::string(c.name) + (c.add ? " +" : " -") + std::to_string(c.amount);
        EXPECT_EQ(result, c.result) << label;
        // An emptied slot has no item to ask for its stack, so HasItem is tested first and 0
        // stands for empty.
        EXPECT_EQ(slot.HasItem() ? slot.GetItem()->CurrentStackSize() : 0, c.stackAfter) << label;
        EXPECT_EQ(events.types, c.events) << label;
    }

    // With no item in the slot there is no stack to change, so both calls report 0.
    ItemSlot empty;
    EXPECT_EQ(empty.AddToStack(5), 0);
    EXPECT_EQ(empty.RemoveFromStack(5), 0);
}

// Existing stacks are topped up and empty slots opened in one walk from the first slot. The return
// value is what was placed, so a caller can work out the rest.
TEST_F(Containers, AddingFillsStacksInSlotOrderAndReportsWhatWasPlaced) {
    struct Case {
        const char* label;
        const char* name;
        std::vector<int> before;
        bool oneStack;
        int amount;
        int added;
        std::vector<int> after;
        // Slot indexes in the order the messages came. An index is repeated when its slot reported
        // more than once.
        std::vector<int> changedSlots;
    };
    // In the first row 25 shells meet {20, 0}: 10 bring slot 0 to 30 with one message, and 15 open
    // slot 1 with two, one for the item placed and one for the stack growing. A new stack of a
    // single unit has nothing to grow, so it reports once. In the "more than fits" row the room is
    // 5 + 30 + 2 = 37 of the 100 asked for.
    const Case cases[] = {
        {"tops up, then opens a stack", "Shells", {20, 0}, false, 25, 25, {30, 15}, {0, 1, 1}},
        {"one stack per item keeps to its slot", "Shells", {20, 0}, true, 25, 10, {30, 0}, {0}},
        {"one stack per item opens the first empty slot", "Shells", {0, 0}, true, 45, 30, {30, 0}, {0, 0}},
        {"more than fits", "Shells", {25, 0, 28}, false, 100, 37, {30, 30, 30}, {0, 1, 1, 2}},
        {"a single new unit announces only its placing", "Shells", {0}, false, 1, 1, {1}, {0}},
        {"non-stackable takes one slot per unit", "Pistol", {0, 0}, false, 3, 2, {1, 1}, {0, 1}},
        {"nothing below one unit", "Shells", {0, 0}, false, 0, 0, {0, 0}, {}},
        {"nothing for a negative amount", "Shells", {10, 0}, false, -5, 0, {10, 0}, {}},
        {"no room", "Pistol", {1}, true, 1, 0, {1}, {}},
    };
    for (const Case& c : cases) {
        auto container = Filled(c.name, c.before, c.oneStack);
        SlotJournal journal(*container);
        // Listening starts after Filled has done its work, so the journal holds only the slots
        // AddItem touched.
        container->Changed.AddListener({&journal, &SlotJournal::OnChanged});
        EXPECT_EQ(container->AddItem(c.name, c.amount), c.added) << c.label;
        EXPECT_EQ(Stacks(*container), c.after) << c.label;
        EXPECT_EQ(journal.slots, c.changedSlots) << c.label;
    }
}

TEST_F(Containers, AddingSkipsSlotsOfAnotherKindAndMissingDefinitions) {
    ItemContainer container({.name = "Pouch", .size = 3, .flag = ItemContainerFlags::Storage});
    container[0].SetItem(Make("Pistol Ammo", 5));
    // Slot 0 holds another kind and is passed over, so the 40 shells become a full stack of 30 in
    // slot 1 and 10 in slot 2.
    EXPECT_EQ(container.AddItem(ShellsId, 40), 40);
    EXPECT_EQ(container[1].GetItem()->Name(), "Shells");
    EXPECT_EQ(Stacks(container), (std::vector{5, 30, 10}));

    // An unknown name or id is an ordinary outcome for AddItem: it places nothing, returns 0 and
    // writes nothing to the log.
    engine::LogCapture log;
    EXPECT_EQ(container.AddItem("No Such Item", 1), 0);
    EXPECT_EQ(container.AddItem(424242, 1), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Containers, NewStacksCopyTheGivenPropertiesOrDrawTheirOwn) {
    ItemContainer container({.name = "Holster", .size = 2, .flag = ItemContainerFlags::Holster});
    const std::shared_ptr<Item> source = Make("Pistol", 1);
    source->GetProperty("Ammo")->SetInteger(5);
    // The span only views the source item's properties and does not own them, so `source` has to
    // stay alive until the add is done.
    const std::span<const Varkon::Items::ItemProperty> custom = source->Properties();
    // ASSERT rather than EXPECT, because the checks below dereference the items these two calls
    // put in the slots.
    ASSERT_EQ(container.AddItem(Info("Pistol"), 1, custom), 1);
    ASSERT_EQ(container.AddItem(Info("Pistol"), 1), 1);
    EXPECT_EQ(container[0].GetItem()->GetProperty("Ammo")->Integer(), 5);
    // Added without properties, the second pistol starts from its definition's 12 and not from the
    // 5 given to the first.
    EXPECT_EQ(container[1].GetItem()->GetProperty("Ammo")->Integer(), 12);
}

// Two filters have to pass. With categories listed, the item's category must be one of them. With
// properties required, the item must have each of them. An empty list sets no condition.
TEST_F(Containers, AdmissionFollowsCategoriesAndRequiredProperties) {
    struct Case {
        std::vector<std::string> categories;
        std::vector<std::string> required;
        const char* item;
        bool allowed;
    };
    // The Medkit passes {"Heals", "Ammo"} because one matching category is enough. The last Pistol
    // has the right category and the Ammo property, but fails because having one of two required
    // properties is not enough.
    const Case cases[] = {
        {{}, {}, "Medkit", true},
        {{"Ammo"}, {}, "Shells", true},
        {{"Ammo"}, {}, "Medkit", false},
        {{"Heals", "Ammo"}, {}, "Medkit", true},
        {{"ammo"}, {}, "Shells", false},  // exact names only
        {{}, {"Ammo"}, "Pistol", true},
        {{}, {"Ammo"}, "Shotgun", false},
        {{"Guns"}, {"Ammo", "Fire Mode"}, "Pistol", false},
    };
    for (const Case& c : cases) {
        const ItemContainer container({.name = "Test",
                                        .size = 2,
                                        .flag = ItemContainerFlags::Storage,
                                        .validCategories = c.categories,
                                        .requiredProperties = c.required});
        // Asked once with the definition and once with an item made from it, since both forms have
        // to give the same answer.
        EXPECT_EQ(container.AllowsItem(Info(c.item)), c.allowed) << c.item;
        EXPECT_EQ(container.AllowsItem(*Make(c.item, 1)), c.allowed) << c.item << " as an item";
    }
    // This container has no filters of its own, so the refusal can come only from the definition
    // being absent from the database.
    const ItemInfo stranger("Stranger", 999, "Guns");
    const ItemContainer any({.name = "Any", .size = 1, .flag = ItemContainerFlags::Storage});
    EXPECT_FALSE(any.AllowsItem(Item(stranger, 1))) << "an item whose definition is not in the database";
}

TEST_F(Containers, PlacingAnItemObject) {
    // A stackable item is merged: its units go in, the object stays outside.
    auto pouch = Filled("Shells", {25, 0});
    // Slot 0 has room for 5 of the 12, and the other 7 open slot 1.
    const std::shared_ptr<Item> shells = Make("Shells", 12);
    EXPECT_TRUE(pouch->AddItem(shells));
    EXPECT_EQ(Stacks(*pouch), (std::vector{30, 7}));
    EXPECT_FALSE(pouch->ContainsItem(shells.get()));

    // Only 2 of the 12 fit here. True means that something was placed, so a caller that needs the
    // exact number has to compare the counts.
    auto full = Filled("Shells", {28});
    EXPECT_TRUE(full->AddItem(Make("Shells", 12))) << "a partial add counts as success";
    EXPECT_EQ(Stacks(*full), (std::vector{30}));
    EXPECT_FALSE(Filled("Shells", {30})->AddItem(Make("Shells", 12)));

    // A non-stackable item is stored as the very object.
    ItemContainer holster({.name = "Holster", .size = 2, .flag = ItemContainerFlags::Holster, .validCategories = {"Guns"}});
    const std::shared_ptr<Item> pistol = Make("Pistol", 1);
    EXPECT_TRUE(holster.AddItem(pistol));
    EXPECT_EQ(holster[0].GetItem(), pistol);
    EXPECT_FALSE(holster.AddItem(Make("Medkit", 1))) << "category refused";
    EXPECT_TRUE(holster.AddItem(Make("Pistol", 1)));
    EXPECT_FALSE(holster.AddItem(Make("Pistol", 1))) << "no empty slot";
    // The typed null picks the overload that takes an item object, and that overload refuses it.
    EXPECT_FALSE(holster.AddItem(std::shared_ptr<Item>()));
}

// Units are taken from the first slot onwards, and the walk ends once the amount is met. The
// return value is capped at what was there.
TEST_F(Containers, RemovingWalksTheStacksInOrder) {
    struct Case {
        std::vector<int> before;
        int amount;
        int removed;
        std::vector<int> after;
    };
    // Taking 7 from {5, 5} empties slot 0 and takes 2 from slot 1, which leaves 3. Taking 5 from
    // {5, 0, 5} is met by slot 0 alone, so the last stack stays whole.
    const Case cases[] = {
        {{5, 5}, 7, 7, {0, 3}},
        {{5, 0, 5}, 5, 5, {0, 0, 5}},
        {{5, 5}, 20, 10, {0, 0}},
        {{5, 5}, 0, 0, {5, 5}},
        {{5, 5}, -2, 0, {5, 5}},
    };
    for (const Case& c : cases) {
        auto byName = Filled("Shells", c.before);
        // Holding the shared pointer keeps the item alive after its slot lets go, so its address
        // still identifies it in the check below.
        const std::shared_ptr<Item> first = byName->Slots()[0]->GetItem();
        EXPECT_EQ(byName->RemoveItem("Shells", c.amount), c.removed) << "by name, amount " << c.amount;
        EXPECT_EQ(Stacks(*byName), c.after) << "by name, amount " << c.amount;
        if (c.after[0] == 0) {
            EXPECT_FALSE(byName->ContainsItem(first.get())) << "the emptied slot drops its item";
        }

        // A fresh container is needed because the removal by name has already used up the first
        // one.
        auto byId = Filled("Shells", c.before);
        EXPECT_EQ(byId->RemoveItem(ShellsId, c.amount), c.removed) << "by id, amount " << c.amount;
        EXPECT_EQ(Stacks(*byId), c.after) << "by id, amount " << c.amount;
    }
    auto other = Filled("Shells", {5});
    EXPECT_EQ(other->RemoveItem("Pistol Ammo", 3), 0);
    EXPECT_EQ(other->RemoveItem(PistolAmmoId, 3), 0);
}

// Lookups by pointer compare identity, while counts and ContainsItem1 compare the kind. Code that
// holds a copy of an item therefore cannot use it to find or remove the original.
TEST_F(Containers, ObjectQueriesMatchTheVeryItemAndKindQueriesTheId) {
    ItemContainer container({.name = "Pouch", .size = 3, .flag = ItemContainerFlags::Storage});
    const std::shared_ptr<Item> held = Make("Shells", 10);
    container[1].SetItem(held);
    container[2].SetItem(Make("Shells", 7));
    // Same kind and same count as `held`, so only identity can tell the two apart.
    const std::shared_ptr<Item> lookalike = Make("Shells", 10);

    EXPECT_EQ(container.GetPositionOfItem(held.get()), 1);
    EXPECT_EQ(container.GetPositionOfItem(lookalike.get()), -1);
    // Slot 0 is empty here, so this also shows that a null pointer does not match an empty slot.
    EXPECT_EQ(container.GetPositionOfItem(nullptr), -1);
    EXPECT_TRUE(container.ContainsItem(held.get()));
    EXPECT_FALSE(container.ContainsItem(lookalike.get()));
    EXPECT_TRUE(container.ContainsItem1(*lookalike)) << "same kind";
    EXPECT_FALSE(container.ContainsItem1(*Make("Medkit", 1)));
    EXPECT_EQ(container.GetItemCount("Shells"), 17);
    EXPECT_EQ(container.GetItemCount(ShellsId), 17);
    EXPECT_EQ(container.GetItemCount("Medkit"), 0);

    // The lookalike is tried first, while a matching stack is still there, so the refusal is not
    // simply due to an absent item.
    EXPECT_FALSE(container.RemoveItem(lookalike.get()));
    EXPECT_TRUE(container.RemoveItem(held.get()));
    EXPECT_FALSE(container[1].HasItem());
    EXPECT_EQ(container.GetItemCount(ShellsId), 7);
}

TEST_F(Containers, AddOrSwapMovesIntoAnEmptySlotOrSwapsWithTheFirst) {
    ItemContainer source({.name = "Storage", .size = 2, .flag = ItemContainerFlags::Storage});
    ItemContainer holster({.name = "Holster", .size = 2, .flag = ItemContainerFlags::Holster, .validCategories = {"Guns"}});
    const std::shared_ptr<Item> pistol = Make("Pistol", 1);
    source[1].SetItem(pistol);

    // The move has to do both halves: the same object appears in the holster and its source slot
    // is left empty.
    EXPECT_TRUE(holster.AddOrSwap(source, source[1]));
    EXPECT_EQ(holster[0].GetItem(), pistol);
    EXPECT_FALSE(source[1].HasItem());
    EXPECT_FALSE(holster.AddOrSwap(source, source[1])) << "an empty source slot";

    source[0].SetItem(Make("Medkit", 2));
    EXPECT_FALSE(holster.AddOrSwap(source, source[0])) << "not admitted";

    // Full: the first slot's item changes places with the moved one.
    holster[1].SetItem(Make("Shotgun", 1));
    // A new pistol object, so the pointer comparisons after the swap can tell it from the one
    // already in the holster.
    const std::shared_ptr<Item> second = Make("Pistol", 1);
    source[1].SetItem(second);
    // The displaced pistol goes into the very slot the newcomer came from.
    EXPECT_TRUE(holster.AddOrSwap(source, source[1]));
    EXPECT_EQ(holster[0].GetItem(), second);
    EXPECT_EQ(source[1].GetItem(), pistol);
}

// A swap needs consent from both sides. The pouch would take the pistol, but the rack admits only
// guns and could not take the shells back.
TEST_F(Containers, AddOrSwapIntoAFullRowRefusesWhenTheSourceWouldNotTakeTheDisplacedItem) {
    ItemContainer ammo(
        {.name = "Ammo Pouch", .size = 1, .flag = ItemContainerFlags::Storage, .validCategories = {"Ammo", "Guns"}});
    ItemContainer guns({.name = "Gun Rack", .size = 1, .flag = ItemContainerFlags::Storage, .validCategories = {"Guns"}});
    ammo[0].SetItem(Make("Shells", 10));
    const std::shared_ptr<Item> pistol = Make("Pistol", 1);
    guns[0].SetItem(pistol);

    // The journal must stay empty, so the refusal has to be decided before either slot is touched.
    // Swapping and then undoing it would leave messages here.
    SlotJournal journal(ammo);
    ammo.Changed.AddListener({&journal, &SlotJournal::OnChanged});
    EXPECT_FALSE(ammo.AddOrSwap(guns, guns[0]));
    EXPECT_EQ(guns[0].GetItem(), pistol);
    EXPECT_EQ(Stacks(ammo), (std::vector{10}));
    EXPECT_TRUE(journal.slots.empty());

    // With no slots there is neither an empty place nor a first item to swap with, so the call has
    // to return false without reaching for slot 0.
    ItemContainer none({.name = "Nothing", .size = 0, .flag = ItemContainerFlags::Storage});
    EXPECT_FALSE(none.AddOrSwap(guns, guns[0]));
}

TEST_F(Containers, SelectionIsClampedToTheRow) {
    struct Case {
        int size;
        int set;
        int read;
    };
    // With 4 slots, 99 reads back as 3 and -1 as 0. Sizes 0 and -2 also read 0 although no slot 0
    // exists, so a selected index of 0 does not prove that there is a slot.
    const Case cases[] = {{4, -1, 0}, {4, 99, 3}, {4, 2, 2}, {1, 5, 0}, {0, 3, 0}, {-2, 3, 0}};
    for (const Case& c : cases) {
        ItemContainer container({.name = "Row", .size = c.size, .flag = ItemContainerFlags::Holster});
        container.SelectedSlot.Set(c.set);
        EXPECT_EQ(container.SelectedSlot.Get(), c.read) << c.size << " slots, set " << c.set;
    }
}

TEST_F(Containers, ChangesTravelFromTheItemThroughTheSlotToTheContainer) {
    ItemContainer container({.name = "Pouch", .size = 2, .flag = ItemContainerFlags::Storage});
    const std::shared_ptr<Item> shells = Make("Shells", 10);

    std::vector<std::string> order;
    struct Recorder {
        std::vector<std::string>* order;
        void OnItem() { order->push_back("item"); }
        void OnSlot(const ItemSlot&, SlotChangeType) { order->push_back("slot"); }
        void OnContainer(const ItemSlot&) { order->push_back("container"); }
    } recorder{&order};
    // The item listener is registered before the slot takes the item, so it hears the change
    // first; the slot and container messages are sent from inside it, and their test listeners,
    // registered after the container's own, hear the deeper level first.
    shells->StackChanged.AddListener({&recorder, &Recorder::OnItem});
    container[0].SetItem(shells);
    container[0].Changed.AddListener({&recorder, &Recorder::OnSlot});
    container.Changed.AddListener({&recorder, &Recorder::OnContainer});

    // The 5 units fit the existing stack, 10 to 15, so the item changes once and each listener is
    // expected exactly once.
    EXPECT_EQ(container.AddItem("Shells", 5), 5);
    EXPECT_EQ(order, (std::vector<std::string>{"item", "container", "slot"}));
}

TEST_F(Containers, ReplacingASlotObjectStopsHearingTheOldOneAndDoesNotHearTheNewOne) {
    ItemContainer container({.name = "Pouch", .size = 2, .flag = ItemContainerFlags::Storage});
    SlotJournal journal(container);
    container.Changed.AddListener({&journal, &SlotJournal::OnChanged});
    // This pointer keeps the removed slot alive after SetSlot, so it can still be changed below to
    // show that the container ignores it.
    const std::shared_ptr<ItemSlot> old = container.Slots()[0];
    auto replacement = std::make_shared<ItemSlot>();
    container.SetSlot(0, replacement);
    EXPECT_EQ(&container[0], replacement.get());

    // Three slots change, but only the untouched slot 1 is heard. The container listens to the
    // slots it started with, and SetSlot does not subscribe to the replacement.
    old->SetItem(Make("Shells", 1));
    replacement->SetItem(Make("Shells", 1));
    container[1].SetItem(Make("Shells", 1));
    EXPECT_EQ(journal.slots, (std::vector{1}));

    // An index past the end and a null slot are both ignored, so slot 1 is still there afterwards.
    // SlotAt gives null for an index outside the row.
    container.SetSlot(5, std::make_shared<ItemSlot>());
    container.SetSlot(1, nullptr);
    EXPECT_NE(container.SlotAt(1), nullptr);
    EXPECT_EQ(container.SlotAt(2), nullptr);
    EXPECT_EQ(container.SlotAt(-1), nullptr);
}
