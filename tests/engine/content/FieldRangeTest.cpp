/*
 * Checks that a value outside a field's declared range or enum is refused with one error naming
 * the file and JSON path, while the rest of the asset still loads. Tuning declares the limits, and
 * a table pairs a JSON value with the number the field should then hold and the error expected.
 * One test writes a one-field file per row, loads it and compares. The other asks FieldRange
 * directly about NaN and infinity, which JSON has no way to write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ContentTestTypes.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "tests/support/ScratchFolder.h"

using namespace contenttest;
using engine::Content;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// One field of every kind a range or an enum's values bound.
class Tuning final : public engine::Asset {
public:
    // A limit applies to the field named just before it, so the order of this chain matters: the
    // first Min(0) belongs to m_Count. Positive() excludes 0 itself, and its text becomes the unit
    // in the message "above 0 rounds per minute".
    static void Reflect(engine::Fields<Tuning>& f) {
        f.Field("m_Count", &Tuning::m_Count)
            .Min(0)
            .Field("m_Layer", &Tuning::m_Layer)
            .Range(0, 31)
            .Field("m_Chance", &Tuning::m_Chance)
            .Range(0, 1)
            .Field("m_Rate", &Tuning::m_Rate)
            .Positive("rounds per minute")
            .Field("m_Step", &Tuning::m_Step)
            .Range(0.001f, 0.1f)
            .Field("m_Delays", &Tuning::m_Delays)
            .Min(0)
            .Field("m_Size", &Tuning::m_Size)
            .Min(0)
            .Field("m_Mode", &Tuning::m_Mode)
            .Field("m_Flags", &Tuning::m_Flags)
            .Field("m_Free", &Tuning::m_Free);
    }
    // The defaults lie inside their ranges and differ from what the accepted rows expect, so a
    // value that was silently ignored can't pass for one that was loaded.
    int m_Count = 3;
    int m_Layer = 9;
    float m_Chance = 0.5f;
    float m_Rate = 600.0f;
    float m_Step = 0.02f;
    std::vector<float> m_Delays{0.25f, 0.5f};
    engine::Vec3 m_Size{1.0f, 2.0f, 3.0f};
    Mode m_Mode = Mode::Open;
    Flags m_Flags = Flags::A;
    float m_Free = 1.0f;  // no range: any finite number
};

constexpr const char* kFile = "data/Tuning.json";

// value is raw JSON text, pasted in without quotes, so "[1, 2]" becomes an array. The readers
// return double so that ints, floats, enums and elements share one column.
struct Case {
    const char* field;
    const char* value;
    double (*read)(const Tuning&);
    double expected;
    const char* error;  // nullptr: accepted; else what the one error line says after the path
};

double Count(const Tuning& t) { return t.m_Count; }
double Layer(const Tuning& t) { return t.m_Layer; }
double Chance(const Tuning& t) { return t.m_Chance; }
double Rate(const Tuning& t) { return t.m_Rate; }
double Step(const Tuning& t) { return t.m_Step; }
// -99 stands for a list with fewer than two elements, so a list that failed to load gives a failed
// comparison instead of a read past its end.
double SecondDelay(const Tuning& t) { return t.m_Delays.size() > 1 ? t.m_Delays[1] : -99.0; }
double SizeY(const Tuning& t) { return t.m_Size.y; }
double ModeOf(const Tuning& t) { return static_cast<double>(t.m_Mode); }
double FlagsOf(const Tuning& t) { return static_cast<double>(t.m_Flags); }
double Free(const Tuning& t) { return t.m_Free; }

// A refused list element falls back to 0, not to the old list: [1, -2] reads 0 at index 1, where
// the default had 0.5. A refused vector is kept whole, so y stays 2. Expected floats carry the f
// suffix because the field stores 0.001f, which as a double isn't 0.001. 4294967295 is 32 set
// bits, the same int as -1, and 1e39 is beyond what a float can hold.
const Case kCases[] = {
    // Integers: below, at the bounds, above.
    {"m_Count", "-1", Count, 3, "expected an int of at least 0, found number -1"},
    {"m_Count", "0", Count, 0, nullptr},
    {"m_Count", "1000000", Count, 1000000, nullptr},
    {"m_Layer", "31", Layer, 31, nullptr},
    {"m_Layer", "32", Layer, 9, "expected an int from 0 to 31, found number 32"},
    {"m_Layer", "-1", Layer, 9, "expected an int from 0 to 31, found number -1"},
    // Floats, inclusive and exclusive bounds, at float precision.
    {"m_Chance", "1", Chance, 1, nullptr},
    {"m_Chance", "1.5", Chance, 0.5, "expected a number from 0 to 1, found number 1.5"},
    {"m_Chance", "-0.01", Chance, 0.5, "expected a number from 0 to 1, found number -0.01"},
    {"m_Chance", "1e39", Chance, 0.5, "expected a number from 0 to 1, found number 1e+39"},
    {"m_Rate", "0", Rate, 600, "expected a number above 0 rounds per minute, found number 0"},
    {"m_Rate", "0.5", Rate, 0.5, nullptr},
    {"m_Step", "0.001", Step, 0.001f, nullptr},
    {"m_Step", "0.1", Step, 0.1f, nullptr},
    {"m_Step", "1e-9", Step, 0.02f, "expected a number from 0.001 to 0.1, found number 1e-09"},
    // Each element of a list and each component of a vector.
    {"m_Delays", "[1, -2]", SecondDelay, 0, "[1]: expected a number of at least 0, found number -2"},
    {"m_Delays", "[1, 2]", SecondDelay, 2, nullptr},
    {"m_Size", "[1, -2, 3]", SizeY, 2, "expected a number of at least 0, found array [1,-2,3]"},
    // Enums: only declared values; flag sets any combination of their bits, or -1.
    {"m_Mode", "2", ModeOf, 2, nullptr},
    {"m_Mode", "-1", ModeOf, 1, "expected one of the enum's values 0 to 2, found number -1"},
    {"m_Mode", "99", ModeOf, 1, "expected one of the enum's values 0 to 2, found number 99"},
    {"m_Mode", "1000000", ModeOf, 1, "expected one of the enum's values 0 to 2, found number 1000000"},
    {"m_Flags", "3", FlagsOf, 3, nullptr},
    {"m_Flags", "-1", FlagsOf, -1, nullptr},
    {"m_Flags", "4294967295", FlagsOf, -1, nullptr},
    {"m_Flags", "4", FlagsOf, 1, "expected a combination of the flags 1, 2, or -1 for all, found number 4"},
    // Without a range only the type counts.
    {"m_Free", "-1e30", Free, -1e30f, nullptr},
};

// The folder, log and world are built anew for each row, so no file or error carries over into the
// next count.
TEST(FieldRange, AValueOutsideItsDeclaredRangeIsOneErrorAndTheFieldKeepsItsDefault) {
    engine::RegisterType<Tuning>("Tuning");
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        testsupport::ScratchFolder root("field-range");
        // For the first row this gives "fields": {"m_Count": -1}; other fields are absent and keep
        // their defaults.
        root.Write(kFile, std::string(R"({"kind": "asset", "type": "Tuning", "fields": {")") + c.field +
                              "\": " + c.value + "}}");
        // Capture starts before Initialize, so errors from any stage of loading are counted.
        LogCapture log;
        engine::testing::World world;
        Content::Initialize(root.Path());
        const auto* tuning = Content::LoadAsset<Tuning>(kFile);
        ASSERT_NE(tuning, nullptr);
        EXPECT_DOUBLE_EQ(c.read(*tuning), c.expected);
        // The total shows that nothing else was reported; the search below shows that the one
        // error has the right path and text.
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1u : 0u);
        if (c.error) {
            // An expected text that starts with '[' continues the path, giving
            // "$.fields.m_Delays[1]: expected ...". Other texts need the ": " put in between.
            EXPECT_EQ(log.Count(LogLevel::Error, std::string(kFile) + ": $.fields." + c.field +
                                                     (c.error[0] == '[' ? "" : ": ") + c.error),
                      1u);
        }
        Content::Shutdown();
    }
}

// Comparisons with NaN are false, so a check that only asks whether a value is below min or above
// max would let it through. Both settings of asFloat are tried, and 1.0 must pass, so a Contains
// that refuses everything fails too.
TEST(FieldRange, NaNAndInfinityAreOutsideEveryRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    engine::FieldRange atLeastZero;
    atLeastZero.min = 0.0;
    engine::FieldRange unit;
    unit.min = 0.0;
    unit.max = 1.0;
    for (bool asFloat : {false, true}) {
        EXPECT_FALSE(atLeastZero.Contains(nan, asFloat));
        EXPECT_FALSE(unit.Contains(nan, asFloat));
        EXPECT_FALSE(unit.Contains(inf, asFloat));
        EXPECT_FALSE(unit.Contains(-inf, asFloat));
        EXPECT_TRUE(unit.Contains(1.0, asFloat));
    }
}

}  // namespace
