/*
 * Tests the small helper classes: vector maths, transform and list helpers, colour text, weighted
 * choice, ids, flag enumerations and memberwise cloning. Tests that involve chance first seed the
 * generator under test, and several then build a second RandomStream with the same seed, whose
 * draws predict the result. That only works while both streams are drawn from equally often and in
 * the same order. The engine stream and the id generator's stream are shared state, so each such
 * test seeds them before use. The flag section also has checks that run at compile time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "framework/utilities/CloneableObject.h"
#include "framework/utilities/ColorUtils.h"
#include "framework/utilities/EnumExtensions.h"
#include "framework/utilities/Extensions.h"
#include "framework/utilities/IdGenerator.h"
#include "framework/utilities/ProbabilityUtils.h"
#include "framework/utilities/Vector3Utils.h"

using engine::Color;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::testing::World;
using Varkon::ColorUtils;
using Varkon::Extensions;
using Varkon::IdGenerator;
using Varkon::ProbabilityUtils;
using Varkon::Vector3Utils;

namespace {

// Compares each component on its own, and a failure prints the whole actual vector, so one bad
// component is seen in context. The default tolerance suits results that went through rotation
// maths.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

}  // namespace

// --- Vector3Utils -------------------------------------------------------------------------------

TEST(Vector3Utils, JitterStaysWithinItsBoundsAndZeroAmountsChangeNothing) {
    // The jitter draws from the engine stream, while the input vectors come from a separate local
    // stream, so making inputs does not shift the draws under test.
    engine::Random::InitState(42);
    engine::RandomStream draws(0);
    for (int i = 0; i < 200; ++i) {
        const Vec3 v{draws.Range(-5.0f, 5.0f), draws.Range(-5.0f, 5.0f), draws.Range(-5.0f, 5.0f)};
        const Vec3 j = Vector3Utils::JitterVector(v, 0.3f, 0.0f, 1.0f);
        // c - 2|c r| with r in [0, amount]: never above c, never more than 2|c| amount below it.
        EXPECT_LE(j.x, v.x);
        // For c = -5 and r = 0.3 the result is -5 - 2 * 1.5 = -8, which is exactly the bound. The
        // extra 1e-6 absorbs float rounding at that edge.
        EXPECT_GE(j.x, v.x - 2.0f * std::fabs(v.x) * 0.3f - 1e-6f);
        // The y amount is 0, so r is 0 and c - 0 gives c back unchanged, which allows an exact
        // comparison.
        EXPECT_EQ(j.y, v.y);
        EXPECT_LE(j.z, v.z);
        EXPECT_GE(j.z, v.z - 2.0f * std::fabs(v.z) - 1e-6f);
    }
    EXPECT_EQ(Vector3Utils::JitterVector({1, -2, 3}, 0, 0, 0), (Vec3{1, -2, 3}));
}

TEST(Vector3Utils, JitterDrawsXYZInOrderFromTheEngineStream) {
    engine::Random::InitState(7);
    engine::RandomStream same(7);
    const Vec3 v{2, -3, 4};
    const Vec3 j = Vector3Utils::JitterVector(v, 0.5f, 0.25f, 0.0f);
    // Separate declarators are evaluated left to right, which fixes the order x, y, z. Passing the
    // three calls as arguments of one function would leave their order open.
    const float rx = same.Range(0.0f, 0.5f), ry = same.Range(0.0f, 0.25f), rz = same.Range(0.0f, 0.0f);
    // The jitter always subtracts, also for negative components: with ry = 0.1, y becomes -3 - 2 *
    // 0.3 = -3.6, further from zero.
    EXPECT_EQ(j, (Vec3{2 - 2 * std::fabs(2 * rx), -3 - 2 * std::fabs(-3 * ry), 4 - 2 * std::fabs(4 * rz)}));
    // The next raw draws agree only if both streams have advanced equally. Skipping the draw for
    // the zero z amount would leave the engine stream one step behind.
    EXPECT_EQ(engine::Random::Stream().NextUInt(), same.NextUInt()) << "three draws, zero amounts included";
}

TEST(Vector3Utils, NaNSafeVectorZeroesNaNAndKeepsInfinities) {
    const float inf = std::numeric_limits<float>::infinity();
    // Only the NaN component is replaced. An infinity compares equal to itself, so the exact
    // comparison below still works for it.
    const Vec3 safe = Vector3Utils::GetNaNSafeVector3({NAN, inf, -2.5f});
    EXPECT_EQ(safe, (Vec3{0, inf, -2.5f}));
}

TEST(Vector3Utils, LocalAndWorldTurnByRotationOnly) {
    World world;
    Transform* t = world.CreateObject("Turned")->GetTransform();
    t->SetPosition({100, 0, 0});
    t->SetRotation(Quat::Euler(0, 90, 0));
    t->SetLocalScale({3, 3, 3});
    // The yaw of 90 degrees turns +z into +x. A full transform would also apply scale 3 and
    // position 100 and give (106, 0, 0), so (2, 0, 0) shows that both are ignored.
    ExpectNear(Vector3Utils::LocalToWorld({0, 0, 2}, *t), {2, 0, 0});
    ExpectNear(Vector3Utils::WorldToLocal({2, 0, 0}, *t), {0, 0, 2});
}

// --- Extensions ---------------------------------------------------------------------------------

TEST(Extensions, FindDeepChildTriesDirectChildrenThenEachSubtreeInOrder) {
    World world;
    auto* root = world.CreateObject("Root");
    auto* a = world.CreateObject("A", root);
    auto* a1 = world.CreateObject("A1", a);
    auto* deep = world.CreateObject("Target", a1);
    auto* b = world.CreateObject("B", root);
    // This second Target lies at depth two, one level above the one under A1. A level-by-level
    // search would find it first, but the expected order finishes the subtree of A before it looks
    // at B.
    world.CreateObject("Target", b);
    auto* direct = world.CreateObject("Direct", root);
    // Placed inside A, the first child, while the direct child of the same name comes last under
    // the root. A plain depth-first walk would return this one.
    world.CreateObject("Direct", a);

    EXPECT_EQ(Extensions::FindDeepChild(root->GetTransform(), "Target"), deep->GetTransform())
        << "the first subtree wins, however deep";
    EXPECT_EQ(Extensions::FindDeepChild(root->GetTransform(), "Direct"), direct->GetTransform())
        << "a direct child comes before any subtree";
    EXPECT_EQ(Extensions::FindDeepChild(root->GetTransform(), "Missing"), nullptr);
    EXPECT_EQ(Extensions::FindDeepChild(nullptr, "Target"), nullptr);
}

TEST(Extensions, ResetLocalAndResetWorldClearPlacementAndOptionallyTheParent) {
    World world;
    Transform* parent = world.CreateObject("Parent")->GetTransform();
    parent->SetPosition({1, 2, 3});
    parent->SetRotation(Quat::Euler(0, 90, 0));
    Transform* child = world.CreateObject("Child", parent->GetGameObject())->GetTransform();
    // Gives position, rotation and scale non-default values before each reset, so a reset that
    // forgets one of them fails.
    auto scramble = [&] {
        child->SetLocalPosition({4, 5, 6});
        child->SetLocalRotation(Quat::Euler(10, 20, 30));
        child->SetLocalScale({2, 2, 2});
    };

    scramble();
    Extensions::ResetLocal(*child, false);
    EXPECT_EQ(child->GetParent(), parent);
    // A zero local position puts the child exactly on its parent, hence the parent's world
    // position (1, 2, 3).
    ExpectNear(child->GetPosition(), {1, 2, 3});
    EXPECT_EQ(child->GetLocalRotation(), Quat::Identity());
    EXPECT_EQ(child->GetLocalScale(), Vec3::One());

    scramble();
    Extensions::ResetWorld(*child, false);
    EXPECT_EQ(child->GetParent(), parent);
    ExpectNear(child->GetPosition(), Vec3::Zero());
    // To reach world identity the child must cancel the parent's 90 degree turn, which leaves
    // rounding errors, so this comparison is approximate where the local one above is exact.
    EXPECT_TRUE(Quat::ApproxEqual(child->GetRotation(), Quat::Identity()));
    EXPECT_EQ(child->GetLocalScale(), Vec3::One());

    scramble();
    Extensions::ResetLocal(*child, true);
    EXPECT_EQ(child->GetParent(), nullptr);
    // Without a parent, local and world position are the same. Detaching with the world placement
    // kept after the reset would leave the child at (1, 2, 3) instead.
    EXPECT_EQ(child->GetPosition(), Vec3::Zero());
}

TEST(Extensions, RangeAndIndexChecksAreStrictAndListCopiesAreFresh) {
    EXPECT_TRUE(Extensions::IsInRangeLimits(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(Extensions::IsInRangeLimits(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(Extensions::IsInRangeLimits(1.0f, 0.0f, 1.0f));

    const std::vector<int> list{1, 2, 3};
    EXPECT_TRUE(Extensions::IndexIsValid(list, 0));
    EXPECT_TRUE(Extensions::IndexIsValid(list, 2));
    EXPECT_FALSE(Extensions::IndexIsValid(list, 3));
    EXPECT_FALSE(Extensions::IndexIsValid(list, -1));

    // The first argument's contents do not show up in the result: {9} is dropped and the elements
    // of the second argument are returned.
    std::vector<int> copy = Extensions::CopyOther(std::vector<int>{9}, &list);
    EXPECT_EQ(copy, list);
    // Writing to the result must not reach the source list.
    copy[0] = 7;
    EXPECT_EQ(list[0], 1);
    const std::vector<int> none;
    // An empty source gives an empty result, not the 1, 2, 3 of the first argument. A null source
    // does the same, and there the element type is spelled out because nullptr carries none.
    EXPECT_TRUE(Extensions::CopyOther(list, &none).empty());
    EXPECT_TRUE(Extensions::CopyOther<int>(list, nullptr).empty());
}

// --- ColorUtils ---------------------------------------------------------------------------------

TEST(ColorUtils, ColorToHexWritesHashAndUpperCaseRgbWithoutAlpha) {
    EXPECT_EQ(ColorUtils::ColorToHex(Color::Red()), "#FF0000");
    // 0.5 * 255 = 127.5 is rounded up to 128, which is 80 in hex; cutting off the fraction would
    // give 7F. The alpha of 0.2 leaves no trace.
    EXPECT_EQ(ColorUtils::ColorToHex(Color(1.0f, 0.5f, 0.0f, 0.2f)), "#FF8000");
    // 171 is AB in hex, and small channels keep two digits, so zeros are padded.
    EXPECT_EQ(ColorUtils::ColorToHex(Color(0.0f, 0.0f, 171.0f / 255.0f)), "#0000AB");
}

TEST(ColorUtils, HexToColorReadsTheFirstSixDigitsAsOpaqueColour) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"FF8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"ff8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"00FF0080", Color(0.0f, 1.0f, 0.0f, 1.0f)},  // only six digits are read: alpha stays 1
        {"0000ABzz", Color(0.0f, 0.0f, 171.0f / 255.0f, 1.0f)},
    };
    // The capture must exist before the conversions run, so that the check below can show that
    // none of them logged, not even the text with trailing letters.
    engine::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(ColorUtils::HexToColor(c.text), c.expected) << c.text;
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ColorUtils::ColorToHex(ColorUtils::HexToColor("12AB9F")), "#12AB9F");
}

TEST(ColorUtils, TextThatIsNotAColourGivesAnErrorLineAndWhite) {
    // The '#' that ColorToHex writes is not accepted here, so its output needs that character
    // removed before it is read back. Four digits are too few, and G is no hex digit.
    for (const char* bad : {"#FF8000", "FF80", "GG0000", ""}) {
        // A fresh capture for each text keeps the count at one per failed conversion.
        engine::LogCapture log;
        EXPECT_EQ(ColorUtils::HexToColor(bad), Color::White()) << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a colour"), 1u) << bad;
        // Blue differs from the white fallback, so the check shows that a failed Try call leaves
        // its output argument alone.
        Color untouched = Color::Blue();
        EXPECT_FALSE(ColorUtils::TryHexToColor(bad, untouched));
        EXPECT_EQ(untouched, Color::Blue());
    }
}

// --- ProbabilityUtils ---------------------------------------------------------------------------

TEST(ProbabilityUtils, ChoicesFollowTheWeights) {
    engine::Random::InitState(5);
    // The running sums are 1, 1 and 4. A draw up to 1 picks index 0 and a larger one index 2,
    // which gives shares of 1/4 and 3/4.
    const float weights[] = {1.0f, 0.0f, 3.0f};
    int counts[3] = {};
    constexpr int Draws = 20000;
    for (int i = 0; i < Draws; ++i) ++counts[ProbabilityUtils::RandomChoiceFollowingDistribution(weights)];
    // With 20000 draws the standard deviation of a share is about 0.003, so 0.02 leaves ample room
    // while still catching a wrong weighting.
    EXPECT_NEAR(counts[0] / static_cast<double>(Draws), 0.25, 0.02);
    EXPECT_EQ(counts[1], 0) << "a zero weight is only reachable by an exact hit on its sum";
    EXPECT_NEAR(counts[2] / static_cast<double>(Draws), 0.75, 0.02);
    // With no weights there is no index to pick. Callers must check for -1 before they index with
    // the result.
    EXPECT_EQ(ProbabilityUtils::RandomChoiceFollowingDistribution({}), -1);
}

TEST(ProbabilityUtils, ADrawExactlyOnARunningSumPicksThatIndex) {
    // At the smallest float step a draw in [0, 2 steps] can only be 0, 1 or 2 steps, so the
    // running sums (1 step, 2 steps) are hit exactly and often.
    const float step = std::numeric_limits<float>::denorm_min();
    const float weights[] = {step, step};
    int exactHits = 0;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        engine::RandomStream same(seed);
        // Repeats the draw the function will make: same seed, same range from 0 to the sum of the
        // weights.
        const float r = same.Range(0.0f, 2.0f * step);
        engine::Random::InitState(seed);
        const int index = ProbabilityUtils::RandomChoiceFollowingDistribution(weights);
        if (r == step) {
            ++exactHits;
            EXPECT_EQ(index, 0) << "an exact hit on the first sum picks index 0, not the next one";
        } else {
            EXPECT_EQ(index, r == 0.0f ? 0 : 1);
        }
    }
    // Guards the test itself: without an exact hit the branch that matters would never have run.
    EXPECT_GT(exactHits, 0);
}

// --- IdGenerator --------------------------------------------------------------------------------

TEST(IdGenerator, IntegerIdsStayInTheirRangeAndTakeBothSigns) {
    // The ids have a seed of their own, apart from engine::Random.
    IdGenerator::InitState(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 10000; ++i) {
        const int id = IdGenerator::GenerateIntegerId();
        // The range is half open: -9999999 can occur, 9999999 cannot. ASSERT stops at the first
        // bad id instead of repeating the failure thousands of times.
        ASSERT_GE(id, -9999999);
        ASSERT_LT(id, 9999999);
        negative |= id < 0;
        positive |= id > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(IdGenerator, StringIdsAreFiveBase64CharactersOfFourRandomBytes) {
    // Reference: the standard 3-byte grouping over the draw's bytes, low byte first.
    auto base64 = [](const unsigned char* b, int n) {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (int i = 0; i < n; i += 3) {
            // Missing bytes count as zero. A last group with the single byte FF gives g = FF0000,
            // whose first two digits are 63 and 48, so it is written as "/w==".
            const uint32_t g = (uint32_t{b[i]} << 16) | (i + 1 < n ? uint32_t{b[i + 1]} << 8 : 0) |
                               (i + 2 < n ? uint32_t{b[i + 2]} : 0);
            out += alphabet[(g >> 18) & 63];
            out += alphabet[(g >> 12) & 63];
            out += i + 1 < n ? alphabet[(g >> 6) & 63] : '=';
            out += i + 2 < n ? alphabet[g & 63] : '=';
        }
        return out;
    };
    IdGenerator::InitState(3);
    engine::RandomStream same(3);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string id = IdGenerator::GenerateStringId();
        // One id takes exactly one 32-bit draw. Any other number would put the two streams out of
        // step from the second round on.
        const uint32_t draw = same.NextUInt();
        // Shifting makes the byte order independent of the machine: a draw of 0x04030201 gives 1,
        // 2, 3, 4.
        const unsigned char bytes[4] = {static_cast<unsigned char>(draw), static_cast<unsigned char>(draw >> 8),
                                        static_cast<unsigned char>(draw >> 16),
                                        static_cast<unsigned char>(draw >> 24)};
        const std::string full = base64(bytes, 4);
        ASSERT_EQ(full.size(), 8u);
        // The first four characters hold bytes 0 to 2 and the fifth the upper six bits of byte 3.
        // The lowest two bits of that byte are lost, so an id carries 30 of the 32 bits.
        EXPECT_EQ(id, full.substr(0, 5));
        seen.insert(id);
    }
    // Ids are random and not checked against earlier ones, so a repeat is possible and the test
    // does not demand 100 distinct ids.
    EXPECT_GT(seen.size(), 95u);
}

TEST(IdGenerator, DrawsDoNotDisturbTheEngineStream) {
    engine::Random::InitState(9);
    engine::RandomStream same(9);
    IdGenerator::GenerateIntegerId();
    IdGenerator::GenerateStringId();
    EXPECT_EQ(engine::Random::Stream().NextUInt(), same.NextUInt());
}

// --- EnumExtensions -----------------------------------------------------------------------------

namespace {

// All is -1, which has every bit set, so it overlaps any non-zero value. This shapes the GetFlags
// results below.
enum class Modes : int { None = 0, Safety = 1, Semi = 2, Burst = 4, Auto = 8, All = -1 };
enum class Plain { One, Two };

// Turns "does this call compile" into a bool, so a rejected type can be tested without breaking
// the build.
template <class T>
concept HasFlagAccepts = requires(T v) { EnumExtensions::HasFlag(v, v); };

}  // namespace

// Marks Modes as flags and lists its members in the order GetFlags reports them. The
// specialization must stand before the first use that would instantiate EnableFlags<Modes>.
template <>
struct EnableFlags<Modes>
    : FlagMembers<Modes::None, Modes::Safety, Modes::Semi, Modes::Burst, Modes::Auto, Modes::All> {};

// Checked by the compiler: only enumerations are accepted, and only those marked as flags
// (HasFlag(Plain, Plain) compiles to the static assertion "Type '{0}' doesn't have the 'Flags'
// attribute").
static_assert(!HasFlagAccepts<int>);
static_assert(HasFlagAccepts<Modes>);
static_assert(EnumExtensions::IsFlags<Modes>);
static_assert(!EnumExtensions::IsFlags<Plain>);
// One shared bit is enough: 8 & -1 is 8, so the answer is true although Auto lacks the other bits
// of All.
static_assert(EnumExtensions::HasFlag(Modes::Auto, Modes::All));

TEST(EnumExtensions, FlagOperationsWorkOnTheBits) {
    const Modes semiAuto = EnumExtensions::CombineFlags({Modes::Semi, Modes::Auto});
    // 2 | 8 = 10. Adding Safety below gives 11, and passing false for Auto clears bit 8 and leaves
    // 2.
    EXPECT_EQ(static_cast<int>(semiAuto), 10);
    EXPECT_TRUE(EnumExtensions::HasFlag(semiAuto, Modes::Semi));
    EXPECT_FALSE(EnumExtensions::HasFlag(semiAuto, Modes::Burst));
    EXPECT_FALSE(EnumExtensions::HasFlag(semiAuto, Modes::None)) << "no shared bit with 0";
    EXPECT_EQ(EnumExtensions::SetFlags(semiAuto, Modes::Safety), static_cast<Modes>(11));
    EXPECT_EQ(EnumExtensions::SetFlags(semiAuto, Modes::Auto, false), Modes::Semi);
    EXPECT_EQ(EnumExtensions::ClearFlags(Modes::All, Modes::Safety), static_cast<Modes>(~1));
    const std::vector<Modes> list{Modes::Safety, Modes::Burst};
    EXPECT_EQ(EnumExtensions::CombineFlags(list), static_cast<Modes>(5));
}

TEST(EnumExtensions, GetFlagsListsDeclaredMembersInOrder) {
    using V = std::vector<Modes>;
    // 10 contains 2 and 8, and All is listed too because it shares bits with 10. None never
    // appears, since 0 shares no bit with anything.
    EXPECT_EQ(EnumExtensions::GetFlags(static_cast<Modes>(10)), (V{Modes::Semi, Modes::Auto, Modes::All}));
    EXPECT_EQ(EnumExtensions::GetFlags(Modes::None), V{});
    EXPECT_EQ(EnumExtensions::GetFlags(Modes::All),
              (V{Modes::Safety, Modes::Semi, Modes::Burst, Modes::Auto, Modes::All}));
}

// --- CloneableObject ----------------------------------------------------------------------------

namespace {

struct Record : Varkon::CloneableObject<Record> {
    float amount = 1.0f;
    std::shared_ptr<int> shared = std::make_shared<int>(5);
};

}  // namespace

TEST(CloneableObject, MemberwiseCloneCopiesValuesAndSharesReferences) {
    Record original;
    Record clone = original.GetMemberwiseClone();
    clone.amount = 2.0f;
    *clone.shared = 6;
    // The float was copied, so the clone's 2 stays its own. The shared_ptr was copied as a
    // pointer, so both records see the 6.
    EXPECT_EQ(original.amount, 1.0f);
    EXPECT_EQ(*original.shared, 6);
}
