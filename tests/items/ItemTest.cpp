/*
 * Checks items built from a definition: the stack count is bounded once at construction, and the
 * properties are copied from the definition or from a list given instead. A change then travels
 * outwards, from the property's own message to the item, which sends it on as PropertyChanged;
 * StackChanged reports the count separately. Copied properties share their notifiers, so one
 * change can be announced by several items. Most tests write the definition by hand, while the
 * last one needs a database offered in the resource store before Create and Info can find
 * anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "items/Item.h"
#include "tests/items/ItemTestSupport.h"

using Varkon::Items::Item;
using Varkon::Items::ItemCategory;
using Varkon::Items::ItemInfo;
using Varkon::Items::ItemProperty;
using Varkon::Items::ItemPropertyInfo;
using Varkon::Items::ItemPropertyType;

namespace {

// The name "Ammo" appears twice, with 30 and with 99, so the value a lookup returns shows which
// entry it took.
ItemInfo Rifle(int stackSize = 1) {
    return ItemInfo("Assault Rifle", 101, "Guns", stackSize,
                    {ItemPropertyInfo("Ammo", ItemPropertyType::Integer, 30.0f),
                     ItemPropertyInfo("Fire Mode", ItemPropertyType::Integer, 1.0f),
                     ItemPropertyInfo("Ammo", ItemPropertyType::Integer, 99.0f)});
}

// Puts all notices into one list, so their order across different messages can be compared as well
// as their number. The first word names the sender: "item" for the message the item sends on,
// "property" for the property's own.
struct Journal {
    std::vector<std::string> lines;
    void OnStackChanged() { lines.push_back("stack"); }
    void OnPropertyChanged(const ItemProperty& p) { lines.push_back("item " + p.Name()); }
    void OnChanged(const ItemProperty& p) { lines.push_back("property " + p.Name()); }
};

}  // namespace

TEST(Item, StartsWithTheCountBoundedByTheDefinitionsStackSize) {
    struct Case {
        int count;
        int stackSize;
        int expected;
    };
    // The count is held between 1 and the stack size, and the lower bound wins: 500 of 30 gives
    // 30, while -5 gives 1.
    const Case cases[] = {
        {0, 30, 1}, {-5, 30, 1}, {500, 30, 30}, {7, 30, 7}, {500, 1, 1},
        {5, 0, 1},  // a definition that does not stack still gives one whole unit, not an empty stack
    };
    for (const Case& c : cases) {
        const Item item(Rifle(c.stackSize), c.count);
        EXPECT_EQ(item.CurrentStackSize(), c.expected) << "count " << c.count << ", stack size " << c.stackSize;
    }
}

TEST(Item, CopiesIdNameAndPropertiesFromTheDefinitionInOrder) {
    const Item item(Rifle(), 1);
    EXPECT_EQ(item.Id(), 101);
    EXPECT_EQ(item.Name(), "Assault Rifle");
    ASSERT_EQ(item.Properties().size(), 3u);
    EXPECT_EQ(item.Properties()[1].Name(), "Fire Mode");
    // The second "Ammo" is kept at its own place; a repeated name is neither merged nor dropped.
    EXPECT_EQ(item.Properties()[2].Integer(), 99);
}

TEST(Item, PropertyLookupsMatchTheNameExactlyAndTakeTheFirst) {
    Item item(Rifle(), 1);
    EXPECT_TRUE(item.HasProperty("Ammo"));
    ASSERT_NE(item.GetProperty("Ammo"), nullptr);
    EXPECT_EQ(item.GetProperty("Ammo")->Integer(), 30);

    // The pointer starts on a different valid property, so a successful search has to overwrite it
    // to pass.
    ItemProperty* found = &item.Properties()[0];
    EXPECT_TRUE(item.TryGetProperty("Fire Mode", found));
    EXPECT_EQ(found, &item.Properties()[1]);
    for (const char* missing : {"ammo", "Ammo ", "", "Skin ID"}) {
        EXPECT_FALSE(item.HasProperty(missing)) << missing;
        EXPECT_EQ(item.GetProperty(missing), nullptr) << missing;
        EXPECT_FALSE(item.TryGetProperty(missing, found)) << missing;
        EXPECT_EQ(found, nullptr) << "cleared before the search";
    }
}

TEST(Item, AnnouncesOnlyRealChangesOfStackAndProperties) {
    Item item(Rifle(30), 10);
    Journal journal;
    item.StackChanged.AddListener({&journal, &Journal::OnStackChanged});
    item.PropertyChanged.AddListener({&journal, &Journal::OnPropertyChanged});
    ItemProperty& ammo = *item.GetProperty("Ammo");
    ammo.Changed().AddListener({&journal, &Journal::OnChanged});

    // 10 and 30 are the values already held, so setting them again must stay silent.
    item.SetCurrentStackSize(10);
    ammo.SetInteger(30);
    ammo.SetFloat(2.5f);  // the wrong type: ignored
    EXPECT_TRUE(journal.lines.empty());

    item.SetCurrentStackSize(500);  // no bound here; slots apply the bounds
    EXPECT_EQ(item.CurrentStackSize(), 500);
    ammo.SetInteger(7);
    EXPECT_EQ(ammo.Float(), 7.0f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"stack", "item Ammo", "property Ammo"}))
        << "the item listened first, so it re-sends first";
}

TEST(Item, CustomPropertiesAreCopiesThatShareTheirNotifiers) {
    Item original(Rifle(), 1);
    // 12 differs from the definition's 30, so a copy that shows 12 can only have taken it from the
    // list it was given.
    original.GetProperty("Ammo")->SetInteger(12);
    Journal heardByOriginal;
    original.PropertyChanged.AddListener({&heardByOriginal, &Journal::OnPropertyChanged});
    original.GetProperty("Ammo")->Changed().AddListener({&heardByOriginal, &Journal::OnChanged});

    // Each new item also listens to the notifiers it now shares with the original, so from here
    // one "Ammo" message reaches three items.
    Item copyA(Rifle(), 1, original.Properties());
    Item copyB(Rifle(), 1, original.Properties());
    EXPECT_TRUE(heardByOriginal.lines.empty()) << "creating an item sends nothing";
    EXPECT_EQ(copyA.GetProperty("Ammo")->Integer(), 12);
    EXPECT_EQ(copyB.GetProperty("Ammo")->Integer(), 12);

    Journal heardByB;
    copyB.PropertyChanged.AddListener({&heardByB, &Journal::OnPropertyChanged});
    // copyB announces this change although its own value stays 12, because the notice comes from
    // the shared notifier and not from its property.
    copyA.GetProperty("Ammo")->SetInteger(5);
    EXPECT_EQ(copyB.GetProperty("Ammo")->Integer(), 12) << "values are separate";
    EXPECT_EQ(heardByB.lines, std::vector<std::string>{"item Ammo"});
    EXPECT_EQ(heardByOriginal.lines, (std::vector<std::string>{"item Ammo", "property Ammo"}));

    // An empty list given explicitly counts as a choice and differs from leaving the argument out,
    // which would copy the definition's properties.
    const Item empty(Rifle(), 1, std::span<const ItemProperty>{});
    EXPECT_TRUE(empty.Properties().empty()) << "an empty custom set is not the definition's list";
}

TEST(Item, ACopyOutlivingItsSourceItemStillChangesSafely) {
    auto source = std::make_shared<Item>(Rifle(), 1);
    Item survivor(Rifle(), 1, source->Properties());
    Journal journal;
    survivor.PropertyChanged.AddListener({&journal, &Journal::OnPropertyChanged});
    // The destroyed item had been listening on the notifier that the survivor still uses. The next
    // change must pass over it and still reach the survivor.
    source.reset();
    survivor.GetProperty("Fire Mode")->SetInteger(3);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"item Fire Mode"});
}

TEST(Item, RandomDefinitionsDrawPerItem) {
    engine::Random::InitState(5);
    const ItemInfo skinned("Knife", 7, "Melee", 1,
                           {ItemPropertyInfo("Skin ID", ItemPropertyType::Integer, engine::Vec2{0.0f, 1000.0f})});
    std::set<int> skins;
    // Each temporary item lives until the end of the statement, long enough for its number to be
    // copied into the set.
    for (int i = 0; i < 10; ++i) skins.insert(Item(skinned, 1).GetProperty("Skin ID")->Integer());
    // Two draws may give the same number, so the test asks only for more than one distinct value
    // in ten.
    EXPECT_GT(skins.size(), 1u);
}

TEST(Item, ToStringNamesTheItemAndItsStack) {
    EXPECT_EQ(Item(ItemInfo("", 1, "", 10), 3).ToString(), "Item Name:  | Stack Size: 3");
    EXPECT_EQ(Item(Rifle(), 1).ToString(), "Item Name: Assault Rifle | Stack Size: 1");
}

TEST(Item, CreateAndInfoGoThroughTheDatabase) {
    engine::testing::World world;
    {
        engine::LogCapture log;
        EXPECT_EQ(Item::Create("Assault Rifle", 1), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "Can't create item with name 'Assault Rifle'. It doesn't exist in the database!"));
    }

    // From here the lookups find this database; it is withdrawn again when the object goes out of
    // scope, so later tests do not see it.
    items_test::ScopedDatabase database({ItemCategory("Guns", {Rifle(1)})});
    engine::LogCapture log;
    std::shared_ptr<Item> rifle = Item::Create("Assault Rifle", 4);
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->Id(), 101);
    // The requested 4 is cut to the definition's stack size of 1, the same bound as for items
    // built directly.
    EXPECT_EQ(rifle->CurrentStackSize(), 1);
    // Info() gives the address of the entry inside the database, not a copy, so pointers can be
    // compared.
    EXPECT_EQ(rifle->Info(), &database->Categories()[0].Items()[0]);
    EXPECT_EQ(Item::Create("Crossbow", 1), nullptr);
    EXPECT_EQ(Item(ItemInfo("Unknown", 555, "Guns"), 1).Info(), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a name or id the database lacks is no error";
}
