/*
 * Loads item databases from disk through the content system and checks what the static
 * ItemDatabase queries then report. One root is the game's own content, the other a small fixture
 * whose ids need repair. Item types are registered before a test body runs; the body calls Load to
 * point the content system at a root and then reads the result through the static queries.
 * TearDown shuts the content down again, so the next test starts by loading for itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "framework/utilities/IdGenerator.h"
#include "items/ItemDatabase.h"
#include "items/ItemTypes.h"

using engine::Content;
using Varkon::Items::ItemCategory;
using Varkon::Items::ItemDatabase;
using Varkon::Items::ItemInfo;
using Varkon::Items::ItemPropertyInfo;
using Varkon::Items::ItemPropertyType;

namespace {

const std::string GameContent = std::string(RANGE_FIXTURES_DIR) + "/../../content";
// Its database is items/ItemDatabase.json, where the game looks for one.
const std::string RepairFixture = RANGE_FIXTURES_DIR;

// Ids come in positional order across all categories, so two results can be compared element by
// element.
std::vector<int> AllIds() {
    std::vector<int> ids;
    for (int i = 0; i < ItemDatabase::GetItemCount(); ++i) ids.push_back(ItemDatabase::GetItemAtIndex(i)->Id());
    return ids;
}

// The database is found the way the game finds it: the ItemDatabase asset at its declared path
// under the content root.
class ItemDatabaseContent : public testing::Test {
protected:
    void SetUp() override { Varkon::Items::RegisterItemTypes(); }
    void TearDown() override { Content::Shutdown(); }

    // Returns void because ASSERT_TRUE needs a function without a result. One test calls it twice
    // to load the same root again under another seed.
    void Load(const std::string& root) {
        Content::Initialize(root);
        ASSERT_TRUE(ItemDatabase::AssetExists());
    }

    // Constructed before SetUp and the test body, so messages logged during Load are captured.
    engine::LogCapture m_Log;
    engine::testing::World m_World;
};

}  // namespace

TEST_F(ItemDatabaseContent, TheGameDatabaseLoadsCleanlyWithFixedUniqueIds) {
    Varkon::IdGenerator::InitState(1);
    Load(GameContent);
    // An entry of any level fails the test, with its text as the failure message.
    for (const engine::LogEntry& entry : m_Log.Entries()) ADD_FAILURE() << entry.message;

    EXPECT_EQ(ItemDatabase::GetCategoryNames(),
              (std::vector<std::string>{"Guns", "Throwables", "Melee", "Tools", "Heals", "Ammo"}));
    EXPECT_EQ(ItemDatabase::GetItemNames(),
              (std::vector<std::string>{"Pistol", "Assault Rifle", "Shotgun", "Crossbow", "Frag Grenade",
                                        "Incendiary Grenade", "Knife", "Flashlight", "Medkit", "Pistol Ammo",
                                        "Rifle Ammo", "Shotgun Shells", "Bolts"}));
    std::set<int> unique;
    for (const ItemCategory& category : ItemDatabase::Instance()->Categories()) {
        for (const ItemInfo& info : category.Items()) {
            EXPECT_NE(info.Id(), 0) << info.Name();
            // insert reports false when the id is already in the set, which is how a duplicate
            // across categories shows up.
            EXPECT_TRUE(unique.insert(info.Id()).second) << info.Name() << " shares its id";
            // Compares addresses: the lookup must return the very definition held in the category,
            // not an equal copy.
            EXPECT_EQ(ItemDatabase::GetItemById(info.Id()), &info);
            EXPECT_EQ(info.Category(), category.Name()) << info.Name();
            EXPECT_GE(info.StackSize(), 1) << info.Name();
        }
    }

    // The ids come from the file, not from the generator: another seed loads the same ones.
    const std::vector<int> first = AllIds();
    // An id of 0 or a duplicate would be replaced by a generated one, so changing the seed would
    // expose it as a difference from the first load.
    Varkon::IdGenerator::InitState(2);
    Load(GameContent);
    EXPECT_EQ(AllIds(), first);
}

TEST_F(ItemDatabaseContent, GunPropertiesUseTheVocabularyAndTheirAmmoTypesAreAmmoItems) {
    Load(GameContent);
    const Varkon::Items::ItemPropertyDefinitionList vocabulary{{"Ammo", ItemPropertyType::Integer},
                                                               {"Ammo Type", ItemPropertyType::ItemId},
                                                               {"Fire Mode", ItemPropertyType::Integer},
                                                               {"Skin ID", ItemPropertyType::Integer}};
    ASSERT_EQ(ItemDatabase::GetProperties(), vocabulary.List());

    // Counts the properties that reach the ammo checks, so a database without "Ammo Type" entries
    // can't pass by skipping them.
    int ammoTypes = 0;
    for (const ItemCategory& category : ItemDatabase::Instance()->Categories()) {
        for (const ItemInfo& info : category.Items()) {
            for (const ItemPropertyInfo& property : info.Properties()) {
                const auto* definition = ItemDatabase::GetPropertyByName(property.Name());
                ASSERT_NE(definition, nullptr) << info.Name() << ": " << property.Name();
                EXPECT_EQ(property.Type(), definition->Type) << info.Name() << ": " << property.Name();
                if (property.Name() != "Ammo Type") continue;
                ++ammoTypes;
                // The property stores the ammo item's id as a number, which has to resolve to a
                // definition before its category can be read.
                const ItemInfo* ammo = ItemDatabase::GetItemById(property.GetAsInteger());
                ASSERT_NE(ammo, nullptr) << info.Name() << " fires an unknown ammo id";
                EXPECT_EQ(ammo->Category(), "Ammo") << info.Name();
                EXPECT_GT(ammo->StackSize(), 1) << ammo->Name();
            }
        }
    }
    EXPECT_EQ(ammoTypes, 4) << "every gun names its ammunition";
}

TEST_F(ItemDatabaseContent, LoadingRepairsIdsAndIndexesTheRepairedDefinitions) {
    Load(RepairFixture);
    EXPECT_TRUE(m_Log.Entries().empty());
    const std::vector<int> ids = AllIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], 5);
    // The set drops duplicates, so a size of 3 means that the three ids differ.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
    // Looking up the ids as they stand after loading shows that the index was built from the
    // repaired values.
    EXPECT_EQ(ItemDatabase::GetItemById(ids[1]), ItemDatabase::GetItemByName("Unnumbered"));
    EXPECT_EQ(ItemDatabase::GetItemById(ids[2]), ItemDatabase::GetItemAtIndex(2));
    EXPECT_EQ(ItemDatabase::GetItemById(0), nullptr);

    // Fields the file leaves out keep the constructors' defaults.
    const ItemInfo& unnumbered = *ItemDatabase::GetItemByName("Unnumbered");
    EXPECT_EQ(unnumbered.StackSize(), 1);
    EXPECT_TRUE(unnumbered.Properties().Empty());
    const ItemPropertyInfo& ammo = ItemDatabase::GetItemByName("Copy")->Properties()[0];
    EXPECT_TRUE(ammo.UseRandomValue());
    // The range reads 2 to 5 while the fixed value stays 0, so the two are held separately.
    EXPECT_EQ(ammo.RandomValueRange(), (engine::Vec2{2.0f, 5.0f}));
    EXPECT_EQ(ammo.FixedValue(), 0.0f);
}
