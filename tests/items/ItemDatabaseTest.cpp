/*
 * Checks the ItemDatabase queries and the repair of ids against small databases built in memory.
 * ScopedDatabase runs OnLoaded and then offers the database to the resource store, where the
 * static queries find it until the object is destroyed. The order of declarations therefore
 * matters: a seed for IdGenerator must be set before the database is built, because the repair
 * draws ids at that point, and a log capture sees messages from loading only if it is created
 * first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "framework/utilities/IdGenerator.h"
#include "items/ItemDatabase.h"
#include "tests/items/ItemTestSupport.h"

using Varkon::IdGenerator;
using Varkon::Items::ItemCategory;
using Varkon::Items::ItemDatabase;
using Varkon::Items::ItemInfo;
using Varkon::Items::ItemPropertyDefinition;
using Varkon::Items::ItemPropertyType;
using items_test::ScopedDatabase;
using Names = std::vector<std::string>;

namespace {

// Numbers the items consecutively from firstId: Named({"B", "C"}, 1) gives B the id 1 and C the id
// 2.
std::vector<ItemInfo> Named(const Names& names, int firstId) {
    std::vector<ItemInfo> items;
    for (const std::string& name : names) items.emplace_back(name, firstId++, "");
    return items;
}

std::vector<int> IdsInOrder() {
    std::vector<int> ids;
    for (int i = 0; i < ItemDatabase::GetItemCount(); ++i) ids.push_back(ItemDatabase::GetItemAtIndex(i)->Id());
    return ids;
}

class ItemDatabaseTest : public testing::Test {
protected:
    engine::testing::World m_World;
};

}  // namespace

TEST_F(ItemDatabaseTest, RepairKeepsTheFirstHolderOfAnIdAndFindsRepairedDefinitionsUnderTheirNewIds) {
    // A fixed seed makes the replacement ids the same on each run.
    IdGenerator::InitState(1);
    ScopedDatabase database({ItemCategory("A", {ItemInfo("First", 5, "A"), ItemInfo("Zero", 0, "A")}),
                             ItemCategory("B", {ItemInfo("Second Five", 5, "B"), ItemInfo("Own", 77, "B")})});
    // Positions 1 and 2 hold the definitions that need new ids: "Zero" has 0, and "Second Five"
    // repeats the 5 of "First" from another category.
    const std::vector<int> ids = IdsInOrder();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], 5);
    EXPECT_EQ(ids[3], 77) << "a unique id is kept without a draw";
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 4u);
    for (int id : {ids[1], ids[2]}) {
        EXPECT_NE(id, 0);
        // Generated ids may be negative; the accepted range runs from -9999999 up to, but not
        // including, 9999999.
        EXPECT_GE(id, -9999999);
        EXPECT_LT(id, 9999999);
    }

    // Every definition, repaired or not, is found under the id it now holds.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemDatabase::GetItemById(ids[i]), ItemDatabase::GetItemAtIndex(i)) << i;
    EXPECT_EQ(ItemDatabase::GetItemById(0), nullptr) << "no definition holds 0 any more";
    // The id 5 leads only to its first holder, since "Second Five" has moved to its new id.
    EXPECT_EQ(ItemDatabase::GetItemById(5)->Name(), "First");
}

TEST_F(ItemDatabaseTest, RepairGivesUpAfterFiftyUnusableDrawsAndLeavesTheRestAsTheyAre) {
    // The next 50 draws of a seeded generator are all ids the database already holds.
    IdGenerator::InitState(42);
    std::vector<ItemInfo> items;
    // The setup needs these 50 draws to be distinct and non-zero; otherwise a "Taken" item would
    // itself need repair and use up draws meant for "Unlucky".
    for (int i = 0; i < 50; ++i) items.emplace_back("Taken " + std::to_string(i), IdGenerator::GenerateIntegerId(), "");
    items.emplace_back("Unlucky", 0, "");
    items.emplace_back("Later", 0, "");
    // Going back to the same seed makes the repair draw the same 50 ids again, so each attempt for
    // "Unlucky" hits one already taken.
    IdGenerator::InitState(42);

    // Created before the database, because the error is logged while the database is being loaded.
    engine::LogCapture log;
    ScopedDatabase database({ItemCategory("All", std::move(items))});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Couldn't generate an unique id for item: Unlucky"), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
    // The items "Taken 0" to "Taken 49" fill positions 0 to 49, so "Unlucky" is at 50 and "Later"
    // at 51. "Later" keeps its 0 without an error of its own, hence the single log entry above.
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(50)->Id(), 0);
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(51)->Id(), 0) << "the repair stopped";
    EXPECT_EQ(ItemDatabase::GetItemById(0)->Name(), "Unlucky") << "the first holder wins";
}

TEST_F(ItemDatabaseTest, LookupsByNameAndIdTakeTheFirstDefinitionAndMissesGiveNone) {
    ScopedDatabase database({ItemCategory("Guns", {ItemInfo("Pistol", 10, "Guns"), ItemInfo("Shotgun", 11, "Guns")}),
                             ItemCategory("Spare", {ItemInfo("Pistol", 12, "Spare")})});
    engine::LogCapture log;
    EXPECT_EQ(ItemDatabase::GetItemByName("Pistol")->Id(), 10);
    EXPECT_EQ(ItemDatabase::GetItemById(12)->Category(), "Spare") << "still reachable by its own id";
    EXPECT_EQ(ItemDatabase::GetItemNames(), (Names{"Pistol", "Shotgun", "Pistol"}));

    // Starts as a valid pointer so that the failed lookups below must set it to null, not just
    // leave it alone.
    const ItemInfo* found = ItemDatabase::GetItemById(10);
    EXPECT_TRUE(ItemDatabase::TryGetItemByName("Shotgun", found));
    EXPECT_EQ(found->Id(), 11);
    EXPECT_FALSE(ItemDatabase::TryGetItemByName("pistol", found)) << "names are case-sensitive";
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(ItemDatabase::TryGetItemById(11, found));
    EXPECT_FALSE(ItemDatabase::TryGetItemById(13, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(ItemDatabase::GetItemByName(""), nullptr);
    // With a database present, a miss is an ordinary answer and logs nothing.
    EXPECT_TRUE(log.Entries().empty());
}

// The empty category takes up no position, so "E" directly follows "C" at index 2. Indexes outside
// 0 to 2 are clamped: -3 gives the first item and 10000 the last.
TEST_F(ItemDatabaseTest, PositionalQueriesClampAndCountOverAllCategories) {
    ScopedDatabase database({ItemCategory("A", Named({"B", "C"}, 1)), ItemCategory("Empty", {}),
                             ItemCategory("D", Named({"E"}, 3))});
    EXPECT_EQ(ItemDatabase::GetItemCount(), 3);
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(-3)->Name(), "B");
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(1)->Name(), "C");
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(10000)->Name(), "E");
    // The argument is an id and the result a position: id 3 belongs to "E" at position 2, and no
    // item holds id 4.
    EXPECT_EQ(ItemDatabase::IndexOfItem(3), 2);
    EXPECT_EQ(ItemDatabase::IndexOfItem(4), -1);
    EXPECT_EQ(ItemDatabase::GetItemNamesFull(), (Names{"A/B", "A/C", "D/E"}));
    EXPECT_EQ(ItemDatabase::GetCategoryNames(), (Names{"A", "Empty", "D"}));
}

TEST_F(ItemDatabaseTest, AnEmptyDatabaseAnswersNone) {
    ScopedDatabase database({});
    // An empty database still counts as an existing asset; the queries give null because there is
    // nothing to clamp to or pick from.
    EXPECT_TRUE(ItemDatabase::AssetExists());
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(0), nullptr);
    EXPECT_EQ(ItemDatabase::GetItemCount(), 0);
    EXPECT_EQ(ItemDatabase::GetRandomCategory(), nullptr);
    EXPECT_EQ(ItemDatabase::GetPropertyAtIndex(0), nullptr);
}

TEST_F(ItemDatabaseTest, CategoriesAreFoundByExactNameAndRandomPicksStayInside) {
    ScopedDatabase database({ItemCategory("Guns", Named({"Pistol", "Shotgun", "Crossbow"}, 1)),
                             ItemCategory("Empty", {})});
    EXPECT_EQ(ItemDatabase::GetCategoryByName("Guns"), &database->Categories()[0]);
    EXPECT_EQ(ItemDatabase::GetCategoryByName("guns"), nullptr);

    std::set<std::string> picked;
    std::set<std::string> categories;
    // If picks are even, the chance that 100 of them miss one of the three items is about 3 x
    // (2/3)^100, so this is not a source of random failures. Comparing whole sets also catches a
    // pick from outside the category.
    for (int i = 0; i < 100; ++i) {
        picked.insert(ItemDatabase::GetRandomItemFromCategory("Guns")->Name());
        categories.insert(ItemDatabase::GetRandomCategory()->Name());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"Pistol", "Shotgun", "Crossbow"}));
    EXPECT_EQ(categories, (std::set<std::string>{"Guns", "Empty"}));
    // An empty category and an unknown one give the same answer, null.
    EXPECT_EQ(ItemDatabase::GetRandomItemFromCategory("Empty"), nullptr);
    EXPECT_EQ(ItemDatabase::GetRandomItemFromCategory("Melee"), nullptr);
}

TEST_F(ItemDatabaseTest, PropertyVocabularyQueries) {
    ScopedDatabase database({}, {{"Ammo", ItemPropertyType::Integer}, {"Ammo Type", ItemPropertyType::ItemId}});
    EXPECT_EQ(ItemDatabase::GetPropertyNames(), (Names{"Ammo", "Ammo Type"}));
    EXPECT_EQ(ItemDatabase::GetProperties(), (Varkon::Items::ItemPropertyDefinitionList{
                                                  {"Ammo", ItemPropertyType::Integer}, {"Ammo Type", ItemPropertyType::ItemId}}));
    EXPECT_EQ(ItemDatabase::GetPropertyByName("Ammo Type")->Type, ItemPropertyType::ItemId);
    EXPECT_EQ(ItemDatabase::GetPropertyByName("ammo"), nullptr);
    EXPECT_EQ(ItemDatabase::GetPropertyAtIndex(1)->Name, "Ammo Type");
    // Property positions are not clamped as item positions are: one past the end and -1 both give
    // null.
    EXPECT_EQ(ItemDatabase::GetPropertyAtIndex(2), nullptr);
    EXPECT_EQ(ItemDatabase::GetPropertyAtIndex(-1), nullptr);
}

TEST_F(ItemDatabaseTest, WithoutAnAssetTheTwoLookupsLogAnErrorOnEveryCall) {
    engine::LogCapture log;
    EXPECT_FALSE(ItemDatabase::AssetExists());
    EXPECT_EQ(ItemDatabase::GetItemById(1), nullptr);
    EXPECT_EQ(ItemDatabase::GetItemByName("Pistol"), nullptr);
    const ItemInfo* found = nullptr;
    EXPECT_FALSE(ItemDatabase::TryGetItemByName("Pistol", found));
    // Each of the three lookups above adds one error, the Try variant included, while AssetExists
    // adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No item database asset found in the Resources folder!"), 3u);
    EXPECT_EQ(log.Entries().size(), 3u) << "only those two lookups report";
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(0), nullptr);
    EXPECT_EQ(ItemDatabase::GetCategoryNames(), Names{});
}
