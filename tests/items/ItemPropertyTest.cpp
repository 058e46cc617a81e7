/*
 * Checks how a named item property gets its number from a definition and how that number changes
 * afterwards. A definition holds one fixed value or a range and converts or draws at every read; a
 * property built from it draws once, keeps the result and reports later changes through a message.
 * The tests move from the definition's reads to the property's setters, getters, clamping and
 * copying. Tests that draw seed the shared random generator first, and those about notices attach
 * a small counting listener.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "items/ItemProperty.h"
#include "items/ItemPropertyInfo.h"

using Varkon::Items::ItemProperty;
using Varkon::Items::ItemPropertyInfo;
using Varkon::Items::ItemPropertyType;

namespace {

// Counts the notices and keeps the value the property had when the last one arrived. It is
// registered by address, so it has to live for as long as the property can still change.
struct ChangeCounter {
    int count = 0;
    float lastValue = 0.0f;
    void OnChanged(const ItemProperty& property) {
        ++count;
        // Float() reads a property of any type, so the same counter also serves integer
        // properties.
        lastValue = property.Float();
    }
};

}  // namespace

TEST(ItemPropertyInfo, FixedValuesReadTruncatedTowardZeroWhateverTheType) {
    struct Case {
        ItemPropertyType type;
        float fixed;
        bool asBoolean;
        int asInteger;
        float asFloat;
    };
    // The boolean read tests whether the truncated number is above zero, not whether it is
    // non-zero: -2.7 becomes -2 and gives false. 1234567 lies below 2^24, so a float holds it
    // exactly and the integer read loses no digit.
    const Case cases[] = {
        {ItemPropertyType::Boolean, 0.5f, false, 0, 0.5f},  // truncated before the comparison
        {ItemPropertyType::Boolean, 1.0f, true, 1, 1.0f},
        {ItemPropertyType::Integer, -2.7f, false, -2, -2.7f},
        {ItemPropertyType::Float, 3.9f, true, 3, 3.9f},
        {ItemPropertyType::ItemId, 1234567.0f, true, 1234567, 1234567.0f},
        {ItemPropertyType::Float, -0.5f, false, 0, -0.5f},
        {ItemPropertyType::Float, 1e30f, true, 2147483647, 1e30f},  // saturates instead of overflowing
        {static_cast<ItemPropertyType>(7), 5.0f, false, 0, 0.0f},   // an unknown type reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", value " << c.fixed);
        const ItemPropertyInfo info("P", c.type, c.fixed);
        EXPECT_EQ(info.GetAsBoolean(), c.asBoolean);
        EXPECT_EQ(info.GetAsInteger(), c.asInteger);
        // This comparison allows a few units in the last place, so its tolerance grows with the
        // number and fits 1e30 as well as 0.5.
        EXPECT_FLOAT_EQ(info.GetAsFloat(), c.asFloat);
    }
}

TEST(ItemPropertyInfo, RandomIntegersExcludeTheUpperBoundAndFloatsStayInTheRange) {
    engine::Random::InitState(11);
    const ItemPropertyInfo integer("Ammo", ItemPropertyType::Integer, engine::Vec2{2.9f, 5.0f});
    std::set<int> integers;
    for (int i = 0; i < 300; ++i) integers.insert(integer.GetAsInteger());
    EXPECT_EQ(integers, (std::set<int>{2, 3, 4})) << "bounds truncated to 2 and 5, the 5 excluded, a new draw per read";

    const ItemPropertyInfo floating("Spread", ItemPropertyType::Float, engine::Vec2{2.0f, 5.0f});
    std::set<float> floats;
    for (int i = 0; i < 300; ++i) {
        const float value = floating.GetAsFloat();
        // Both ends are accepted for floats, while the integer reads above must stay below the
        // upper one.
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 5.0f);
        floats.insert(value);
    }
    // Whole numbers from 2 to 5 would give four values at most, so more than 100 proves fractional
    // results and a new draw per read.
    EXPECT_GT(floats.size(), 100u);

    // Equal bounds leave nothing between them once the upper one is excluded, and the read then
    // gives the lower bound.
    EXPECT_EQ(ItemPropertyInfo("Equal", ItemPropertyType::Integer, engine::Vec2{3.0f, 3.0f}).GetAsInteger(), 3);
    // Booleans and item ids are never random.
    for (ItemPropertyType type : {ItemPropertyType::Boolean, ItemPropertyType::ItemId}) {
        // The range does not contain 0, so the 0 expected below cannot have come from a draw.
        ItemPropertyInfo info("Fixed", type, engine::Vec2{10.0f, 20.0f});
        EXPECT_EQ(info.GetAsInteger(), 0);
    }
}

TEST(ItemProperty, TakesOneDrawAtCreationAndKeepsIt) {
    engine::Random::InitState(3);
    const ItemPropertyInfo info("Skin ID", ItemPropertyType::Integer, engine::Vec2{0.0f, 1000.0f});
    const ItemProperty property(info);
    EXPECT_EQ(property.Name(), "Skin ID");
    EXPECT_EQ(property.Type(), ItemPropertyType::Integer);
    const int first = property.Integer();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(property.Integer(), first);
}

TEST(ItemProperty, OnlyTheSetterOfItsOwnTypeChangesTheValue) {
    const ItemPropertyType types[] = {ItemPropertyType::Boolean, ItemPropertyType::Integer, ItemPropertyType::Float,
                                      ItemPropertyType::ItemId};
    for (ItemPropertyType type : types) {
        SCOPED_TRACE(testing::Message() << "property type " << static_cast<int>(type));
        ItemProperty property(ItemPropertyInfo("P", type, 0.0f));
        ChangeCounter counter;
        property.Changed().AddListener({&counter, &ChangeCounter::OnChanged});

        // Every setter runs on every type. An integer property must still hold 7 at the end,
        // although 2.5 and 42 were offered after it.
        property.SetBoolean(true);
        property.SetInteger(7);
        property.SetFloat(2.5f);
        property.SetItemId(42);
        // Indexed by the number behind the type, so the order here must match the order of the
        // enumerators.
        const float expected[] = {1.0f, 7.0f, 2.5f, 42.0f};
        EXPECT_EQ(property.Float(), expected[static_cast<int>(type)]);
        EXPECT_EQ(counter.count, 1) << "one matching set, one notice; mismatched sets say nothing";
    }
}

TEST(ItemProperty, GettersReadAnyTypeAndBooleanIsAboveZero) {
    ItemProperty property(ItemPropertyInfo("P", ItemPropertyType::Float, 0.5f));
    EXPECT_TRUE(property.Boolean()) << "0.5 is above zero, unlike the definition's truncating read";
    EXPECT_EQ(property.Integer(), 0);
    EXPECT_EQ(property.ItemId(), 0);
    property.SetFloat(-3.75f);
    EXPECT_FALSE(property.Boolean());
    EXPECT_EQ(property.Integer(), -3);
    EXPECT_EQ(property.ItemId(), -3);
}

TEST(ItemProperty, SettingTheCurrentValueSendsNothing) {
    ItemProperty property(ItemPropertyInfo("Ammo", ItemPropertyType::Integer, 30.0f));
    ChangeCounter counter;
    property.Changed().AddListener({&counter, &ChangeCounter::OnChanged});
    property.SetInteger(30);
    EXPECT_EQ(counter.count, 0);
    property.SetInteger(29);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.lastValue, 29.0f) << "the message carries the property with its new value";
}

TEST(ItemProperty, ItemIdsAreClampedToTheExactFloatRange) {
    struct Case {
        int set;
        int stored;
    };
    // The limit of 9999999 lies below 2^24 = 16777216, up to which a float holds every whole
    // number, so a stored id comes back digit for digit.
    const Case cases[] = {{12345678, 9999999}, {-20000000, -9999999}, {9999999, 9999999}, {-1234567, -1234567}};
    for (const Case& c : cases) {
        ItemProperty property(ItemPropertyInfo("Ammo Type", ItemPropertyType::ItemId, 0.0f));
        property.SetItemId(c.set);
        EXPECT_EQ(property.ItemId(), c.stored) << "set " << c.set;
    }
}

TEST(ItemProperty, AMemberwiseCloneSharesTheChangedMessage) {
    ItemProperty source(ItemPropertyInfo("Fire Mode", ItemPropertyType::Integer, 1.0f));
    ChangeCounter onSource;
    source.Changed().AddListener({&onSource, &ChangeCounter::OnChanged});

    // The clone gets its own value but refers to the same message, so a listener added to the
    // source earlier hears both objects.
    ItemProperty clone = source.GetMemberwiseClone();
    EXPECT_EQ(clone.Name(), "Fire Mode");
    EXPECT_EQ(clone.Integer(), 1);
    clone.SetInteger(4);
    EXPECT_EQ(onSource.count, 1) << "a change of the copy is heard on the source";
    EXPECT_EQ(onSource.lastValue, 4.0f);
    EXPECT_EQ(source.Integer(), 1) << "the values are separate";
}
