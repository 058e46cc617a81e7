/*
 * Checks how terrain data stores, validates and samples its two grids, the heights and the layer
 * weights. Most tests start from the small terrain that Hill builds. The setters accept bad
 * arrays; Validate then logs one error and falls back to flat ground, while the sampling functions
 * clamp positions to the grid by themselves. Loading a file through Content applies the same
 * check, so a bad file still gives an object that can be sampled.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// 10 x 20 m, 5 m high: 3 x 3 heights and a 3 x 2 splat map of two layers.
std::unique_ptr<TerrainData> Hill() {
    // Heights run row by row, x fastest and one row per z step. Samples include both edges, so 3
    // across 10 m are 5 m apart and 3 along 20 m are 10 m apart. Stored values are fractions of
    // the 5 m height: the middle 0.5 means 2.5 m at (5, 10).
    auto data = std::make_unique<TerrainData>("Hill");
    data->SetSize({10.0f, 5.0f, 20.0f});
    data->SetHeights(3, {0.0f, 0.2f, 0.4f,  //
                        0.1f, 0.5f, 0.3f,  //
                        0.6f, 0.8f, 1.0f});
    // Weights go cell by cell, x fastest, with the layers side by side inside each cell: layer i
    // of cell (x, z) is at (z * 3 + x) * 2 + i. Cell (1, 1) starts at index 8 and holds 0.2, 0.8.
    data->SetAlphamaps(3, 2, {{"textures/Earth.png", "materials/Earth.json"}, {"textures/Rock.png", ""}},
                      {1.0f, 0.0f, 0.9f, 0.1f, 0.8f, 0.2f,  //
                       0.3f, 0.7f, 0.2f, 0.8f, 0.0f, 1.0f});
    return data;
}

TEST(TerrainData, GoodDataPassesAndEveryBadArrayFallsBackToFlatFirstLayerGround) {
    struct Case {
        const char* name;
        std::function<void(TerrainData&)> spoil;
        const char* problem;  // part of the log line
    };
    // Each entry spoils one thing in an otherwise good terrain, since the loop below expects
    // exactly one error line. Bracketed numbers in the messages count from 0, so the NaN in fifth
    // place is m_Heights[4].
    const Case cases[] = {
        {"heights too short", [](TerrainData& d) { d.SetHeights(3, std::vector<float>(8, 0.5f)); },
         "m_Heights has 8 values, expected 9"},
        {"heights for another resolution", [](TerrainData& d) { d.SetHeights(4, std::vector<float>(9, 0.5f)); },
         "expected 16"},
        {"resolution below 2", [](TerrainData& d) { d.SetHeights(1, {0.5f}); }, "m_HeightmapResolution 1"},
        {"resolution beyond reason", [](TerrainData& d) { d.SetHeights(100000, {}); },
         "m_HeightmapResolution 100000"},
        {"a height not a number", [](TerrainData& d) { d.SetHeights(3, {0, 0, 0, 0, kNaN, 0, 0, 0, 0}); },
         "m_Heights[4]"},
        {"a negative height", [](TerrainData& d) { d.SetHeights(3, {0, 0, -0.1f, 0, 0, 0, 0, 0, 0}); },
         "m_Heights[2]"},
        {"a height above the top", [](TerrainData& d) { d.SetHeights(3, {0, 0, 0, 0, 0, 0, 0, 0, 1.5f}); },
         "m_Heights[8]"},
        {"weights too long",
         [](TerrainData& d) { d.SetAlphamaps(3, 2, d.Layers(), std::vector<float>(13, 0.5f)); },
         "m_Alphamaps has 13 values, expected 12"},
        {"a negative weight",
         [](TerrainData& d) {
             // The length is the expected 3 * 2 * 2 = 12, so the value at index 3 is the one thing
             // wrong.
             std::vector<float> w(12, 0.5f);
             w[3] = -1.0f;
             d.SetAlphamaps(3, 2, d.Layers(), w);
         },
         "m_Alphamaps[3]"},
        {"an infinite weight",
         [](TerrainData& d) {
             std::vector<float> w(12, 0.5f);
             w[11] = kInf;
             d.SetAlphamaps(3, 2, d.Layers(), w);
         },
         "m_Alphamaps[11]"},
        {"a splat map without cells", [](TerrainData& d) { d.SetAlphamaps(0, 2, d.Layers(), {}); },
         "splat map 0 x 2"},
        {"no layers", [](TerrainData& d) { d.SetAlphamaps(3, 2, {}, {}); }, "m_Layers is empty"},
        {"a negative width", [](TerrainData& d) { d.SetSize({-10.0f, 5.0f, 20.0f}); }, "m_Size"},
        {"a size not a number", [](TerrainData& d) { d.SetSize({10.0f, kNaN, 20.0f}); }, "m_Size"},
    };

    {
        const auto good = Hill();
        LogCapture log;
        EXPECT_TRUE(good->Validate());
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FLOAT_EQ(good->SampleHeight(10.0f, 20.0f), 5.0f);
    }
    for (const Case& c : cases) {
        const auto hill = Hill();
        TerrainData& data = *hill;
        c.spoil(data);
        // Starts after the damage is done, so the lines counted come from Validate.
        LogCapture log;
        EXPECT_FALSE(data.Validate()) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        const std::string& line = log.Entries()[0].message;
        EXPECT_NE(line.find("Terrain data 'Hill'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << c.name << ": " << line;

        // Flat, and painted with the first layer in every cell.
        for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {5.0f, 10.0f}, {1e6f, 1e6f}}) {
            // The last point lies far outside the area, so the clamped edge has to be flat too.
            EXPECT_EQ(data.SampleHeight(x, z), 0.0f) << c.name;
        }
        std::array<float, 4> weights{};
        // Uses the map size as it stands after the fallback, so the far corner is read even where
        // the case had set a width of 0.
        const int count = data.GetAlphamapWeights(data.AlphamapWidth() - 1, data.AlphamapHeight() - 1, weights);
        EXPECT_EQ(count, data.LayerCount()) << c.name;
        for (int i = 0; i < count; ++i) EXPECT_EQ(weights[static_cast<size_t>(i)], i == 0 ? 1.0f : 0.0f) << c.name;
        // What it fell back to is sound.
        log.Clear();
        // Validate stands first so that it runs in each case. An empty layer list has no first
        // layer to fall back to, so that case fails and logs again.
        EXPECT_TRUE(data.Validate() || data.LayerCount() == 0) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), data.LayerCount() == 0 ? 1u : 0u) << c.name;
    }
}

TEST(TerrainData, HeightsAreBilinearBetweenSamplesAndClampedToTheArea) {
    struct Case {
        float x, z, metres;
    };
    // For (1, 17) the grid position is (0.2, 1.7): row 1 gives 0.1 + 0.2 * 0.4 = 0.18, row 2 gives
    // 0.6 + 0.2 * 0.2 = 0.64, and 0.7 of the way between them is 0.502, which times 5 m is 2.51.
    // NaN reads as 0, so (NaN, 20) is 0.6 * 5 = 3, and an infinity clamps to the edge on its side.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},     {5.0f, 10.0f, 2.5f},   {10.0f, 20.0f, 5.0f},  // grid points
        {2.5f, 5.0f, 1.0f},                                                   // the middle of a cell
        {7.5f, 0.0f, 1.5f},     {10.0f, 15.0f, 3.25f},                        // along edges
        {1.0f, 17.0f, 2.51f},                                                 // anywhere in a cell
        {-3.0f, -3.0f, 0.0f},   {15.0f, 25.0f, 5.0f},  {-1.0f, 10.0f, 0.5f},  // outside: the nearest edge
        {kNaN, 20.0f, 3.0f},    {kInf, 0.0f, 2.0f},    {5.0f, -kInf, 1.0f},
    };
    const auto data = Hill();
    for (const Case& c : cases) {
        EXPECT_NEAR(data->SampleHeight(c.x, c.z), c.metres, 1e-5f) << c.x << ", " << c.z;
    }
    // Data never checked and of the wrong length reads as flat rather than out of bounds.
    TerrainData unchecked("Unchecked");
    unchecked.SetHeights(3, {1.0f});
    EXPECT_EQ(unchecked.SampleHeight(1.0f, 1.0f), 0.0f);
}

TEST(TerrainData, WeightsComeFromTheCellClampedToTheMap) {
    struct Case {
        int x, z;
        std::array<float, 2> weights;
    };
    // Cell (9, 9) clamps to (2, 1), (1, -1) to (1, 0) and (-5, 1) to (0, 1).
    const Case cases[] = {
        {0, 0, {1.0f, 0.0f}}, {1, 1, {0.2f, 0.8f}},  {2, 0, {0.8f, 0.2f}},
        {-5, 1, {0.3f, 0.7f}}, {9, 9, {0.0f, 1.0f}}, {1, -1, {0.9f, 0.1f}},
    };
    const auto data = Hill();
    for (const Case& c : cases) {
        // One slot more than the two layers, filled with -1 to show that entries past the returned
        // count are left untouched.
        std::array<float, 3> out{-1.0f, -1.0f, -1.0f};
        ASSERT_EQ(data->GetAlphamapWeights(c.x, c.z, out), 2) << c.x << ", " << c.z;
        EXPECT_EQ(out[0], c.weights[0]) << c.x << ", " << c.z;
        EXPECT_EQ(out[1], c.weights[1]) << c.x << ", " << c.z;
        EXPECT_EQ(out[2], -1.0f);
    }
    // A shorter span takes the first layers only.
    std::array<float, 1> first{};
    // The result is the number of weights written, the smaller of the layer count and the span's
    // length, so the empty span below gives 0.
    EXPECT_EQ(data->GetAlphamapWeights(1, 1, first), 1);
    EXPECT_EQ(first[0], 0.2f);
    EXPECT_EQ(data->GetAlphamapWeights(1, 1, {}), 0);
}

TEST(TerrainData, FilesAreReadAndCheckedWhenLoaded) {
    testsupport::ScratchFolder root("terrain-data");
    root.Write("terrains/Good.json", R"({"kind": "asset", "type": "TerrainData", "fields": {
        "m_Size": [4, 2, 4], "m_HeightmapResolution": 2, "m_Heights": [0, 0.5, 0.25, 1],
        "m_AlphamapWidth": 2, "m_AlphamapHeight": 1,
        "m_Layers": [{"m_DiffuseTexture": "textures/Earth.png", "m_Material": "materials/Earth.json"},
                     {"m_DiffuseTexture": "textures/ConcreteTiles.png", "m_Material": "materials/Concrete.json"}],
        "m_Alphamaps": [1, 0, 0.25, 0.75]}})");
    root.Write("terrains/Bad.json", R"({"kind": "asset", "type": "TerrainData", "fields": {
        "m_Size": [4, 2, 4], "m_HeightmapResolution": 3, "m_Heights": [0, 0.5, 0.25, 1],
        "m_Layers": [{"m_DiffuseTexture": "textures/Earth.png", "m_Material": ""}], "m_Alphamaps": [1]}})");

    // Set up before Initialize, so lines logged while the store opens count as well.
    LogCapture log;
    Content::Initialize(root.Path());
    auto* good = dynamic_cast<TerrainData*>(Content::LoadAsset("terrains/Good.json"));
    ASSERT_NE(good, nullptr);
    // The message is streamed just when the check fails, and then there is an entry to read.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    EXPECT_EQ(good->GetName(), "Good");
    EXPECT_EQ(good->GetSize(), Vec3(4.0f, 2.0f, 4.0f));
    // The middle of the single cell: (0 + 0.5 + 0.25 + 1) / 4 = 0.4375, times the height of 2 m is
    // 0.875.
    EXPECT_FLOAT_EQ(good->SampleHeight(2.0f, 2.0f), 0.875f);
    ASSERT_EQ(good->LayerCount(), 2);
    EXPECT_EQ(good->Layers()[1].m_DiffuseTexture, "textures/ConcreteTiles.png");
    EXPECT_EQ(good->Layers()[1].m_Material, "materials/Concrete.json");
    std::array<float, 2> weights{};
    good->GetAlphamapWeights(1, 0, weights);
    EXPECT_EQ(weights[1], 0.75f);

    auto* bad = dynamic_cast<TerrainData*>(Content::LoadAsset("terrains/Bad.json"));
    ASSERT_NE(bad, nullptr);
    // The good file logged nothing, so this one line belongs to Bad.json, which still loads as an
    // object.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries()[0].message.find("Terrain data 'Bad': m_Heights has 4 values, expected 9"),
              std::string::npos)
        << log.Entries()[0].message;
    // The far corner of the area, at 0 because the rejected heights were replaced by flat ground.
    EXPECT_EQ(bad->SampleHeight(4.0f, 4.0f), 0.0f);
    // These tests have no fixture with a TearDown, so the store is closed here.
    Content::Shutdown();
}

}  // namespace
}  // namespace engine
