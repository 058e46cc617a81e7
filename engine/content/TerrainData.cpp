/*
 * Registers the terrain's data fields, checks them as a set, and answers height and paint lookups
 * from the flat arrays. Validate gathers all the problems it finds before changing anything, then
 * rewrites both arrays so that they match the sizes again. SampleHeight and GetAlphamapWeights
 * repeat the length checks themselves and give zero on a mismatch, so a lookup made between a
 * setter and Validate does not index past an array.
 */
#include "engine/content/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Grids larger than these are refused, so a typing slip in a size cannot make the fallback
// allocate gigabytes.
constexpr int kMaxHeightmapResolution = 4097;
constexpr int kMaxAlphamapSide = 4096;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The first value of `values` outside [low, high] (NaN included), or -1.
long FirstOutside(const std::vector<float>& values, float low, float high) {
    for (size_t i = 0; i < values.size(); ++i) {
        // Written as a negated "inside" test because NaN fails both comparisons; testing for below
        // low or above high would let it through.
        if (!(values[i] >= low && values[i] <= high)) return static_cast<long>(i);
    }
    return -1;
}

// Where a coordinate falls on a grid of `cells` cells over `extent` metres: the cell (clamped so
// that the last grid point lies at the end of the last cell) and the fraction within it.
void GridCoordinate(float metres, float extent, int cells, int& cell, float& fraction) {
    // An extent of zero or less maps every coordinate to the grid's start instead of dividing by
    // it.
    float f = extent > 0.0f ? metres / extent : 0.0f;
    if (!(f > 0.0f)) f = 0.0f;  // NaN too
    // Clamping before scaling keeps the conversion to int in range even for huge coordinates. With
    // extent 100 and 4 cells, 62.5 gives 2.5, so cell 2 and fraction 0.5.
    f = std::min(f, 1.0f) * static_cast<float>(cells);
    // At the far edge f equals cells; 4 of 4 becomes cell 3 with fraction 1, so callers can read
    // the sample at cell + 1.
    cell = std::min(static_cast<int>(f), cells - 1);
    fraction = f - static_cast<float>(cell);
}

}  // namespace

void TerrainLayer::Reflect(Fields<TerrainLayer>& f) {
    f.Path("m_DiffuseTexture", &TerrainLayer::m_DiffuseTexture).Path("m_Material", &TerrainLayer::m_Material);
}

void TerrainData::Reflect(Fields<TerrainData>& f) {
    // Validate compares fields with one another, so it is hooked in as the after-load step and not
    // tied to a single field.
    f.Field("m_Size", &TerrainData::m_Size)
        .Field("m_HeightmapResolution", &TerrainData::m_HeightmapResolution)
        .Field("m_Heights", &TerrainData::m_Heights)
        .Field("m_AlphamapWidth", &TerrainData::m_AlphamapWidth)
        .Field("m_AlphamapHeight", &TerrainData::m_AlphamapHeight)
        .Field("m_Layers", &TerrainData::m_Layers)
        .Field("m_Alphamaps", &TerrainData::m_Alphamaps)
        .AfterLoad(&TerrainData::Validate);
}

bool TerrainData::Validate() {
    std::string problems;
    auto problem = [&problems](std::string text) {
        if (!problems.empty()) problems += "; ";
        problems += text;
    };

    const bool sizeOk = Finite(m_Size) && m_Size.x > 0.0f && m_Size.z > 0.0f && m_Size.y >= 0.0f;
    if (!sizeOk) problem(Format("m_Size {0} must be finite, with width and length above 0 and height not below 0", m_Size.ToString()));

    const bool resolutionOk = m_HeightmapResolution >= 2 && m_HeightmapResolution <= kMaxHeightmapResolution;
    if (!resolutionOk) {
        problem(Format("m_HeightmapResolution {0} is outside 2..{1}", m_HeightmapResolution, kMaxHeightmapResolution));
    } else {
        // The expected length only means something once the resolution is in range, and values are
        // scanned only if the length fits: resolution 3 needs 9 heights.
        const size_t expected = static_cast<size_t>(m_HeightmapResolution) * static_cast<size_t>(m_HeightmapResolution);
        if (m_Heights.size() != expected) {
            problem(Format("m_Heights has {0} values, expected {1} ({2} x {2})", m_Heights.size(), expected,
                           m_HeightmapResolution));
        } else if (const long bad = FirstOutside(m_Heights, 0.0f, 1.0f); bad >= 0) {
            problem(Format("m_Heights[{0}] is {1}, expected a fraction 0..1 of the height", bad,
                           m_Heights[static_cast<size_t>(bad)]));
        }
    }

    const bool splatOk = m_AlphamapWidth >= 1 && m_AlphamapWidth <= kMaxAlphamapSide && m_AlphamapHeight >= 1 &&
                         m_AlphamapHeight <= kMaxAlphamapSide;
    if (!splatOk) {
        problem(Format("splat map {0} x {1} is outside 1..{2} cells per side", m_AlphamapWidth, m_AlphamapHeight,
                       kMaxAlphamapSide));
    }
    if (m_Layers.empty()) problem("m_Layers is empty, expected at least one layer");
    if (splatOk && !m_Layers.empty()) {
        // Widened before multiplying, since 4096 x 4096 cells with 128 layers is 2^31, too large
        // for a 32-bit int.
        const size_t expected =
            static_cast<size_t>(m_AlphamapWidth) * static_cast<size_t>(m_AlphamapHeight) * m_Layers.size();
        if (m_Alphamaps.size() != expected) {
            problem(Format("m_Alphamaps has {0} values, expected {1} ({2} x {3} cells x {4} layers)", m_Alphamaps.size(),
                           expected, m_AlphamapWidth, m_AlphamapHeight, m_Layers.size()));
        } else if (const long bad = FirstOutside(m_Alphamaps, 0.0f, std::numeric_limits<float>::max()); bad >= 0) {
            problem(Format("m_Alphamaps[{0}] is {1}, expected a finite weight not below 0", bad,
                           m_Alphamaps[static_cast<size_t>(bad)]));
        }
    }

    if (problems.empty()) return true;
    Log::Error(this, "Terrain data '{0}': {1}; it is made flat and painted with its first layer only.", GetName(),
               problems);

    // Sizes that passed are kept, but both arrays are rewritten below whichever check failed, so
    // sound heights are also lost when only the splat map is wrong.
    const TerrainData defaults;
    if (!sizeOk) m_Size = defaults.m_Size;
    // Two samples per side is the smallest grid with a cell to interpolate in.
    if (!resolutionOk) m_HeightmapResolution = 2;
    m_Heights.assign(static_cast<size_t>(m_HeightmapResolution) * static_cast<size_t>(m_HeightmapResolution), 0.0f);
    if (!splatOk) m_AlphamapWidth = m_AlphamapHeight = 1;
    const size_t layers = m_Layers.size();
    m_Alphamaps.assign(static_cast<size_t>(m_AlphamapWidth) * static_cast<size_t>(m_AlphamapHeight) * layers, 0.0f);
    // Steps from cell to cell, setting layer 0: with 3 layers, indices 0, 3, 6. Without layers the
    // array is empty, so the zero step never runs.
    for (size_t i = 0; i < m_Alphamaps.size(); i += layers) m_Alphamaps[i] = 1.0f;
    return false;
}

float TerrainData::SampleHeight(float x, float z) const {
    const int n = m_HeightmapResolution;
    // At least two samples per side are needed for the neighbour reads at row + 1 and next + 1.
    if (n < 2 || m_Heights.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return 0.0f;
    int cx = 0, cz = 0;
    float tx = 0.0f, tz = 0.0f;
    GridCoordinate(x, m_Size.x, n - 1, cx, tx);
    GridCoordinate(z, m_Size.z, n - 1, cz, tz);
    const size_t row = static_cast<size_t>(cz) * static_cast<size_t>(n) + static_cast<size_t>(cx);
    const size_t next = row + static_cast<size_t>(n);
    // Blends along x on both grid rows, then along z. Heights 0.2, 0.4 and 0.6, 0.8 with tx 0.5
    // give 0.3 and 0.7; tz 0.25 makes 0.4, or 4 metres at a size of 10.
    const float near = m_Heights[row] + (m_Heights[row + 1] - m_Heights[row]) * tx;
    const float far = m_Heights[next] + (m_Heights[next + 1] - m_Heights[next]) * tx;
    return (near + (far - near) * tz) * m_Size.y;
}

int TerrainData::GetAlphamapWeights(int x, int z, std::span<float> weights) const {
    const size_t layers = m_Layers.size();
    if (layers == 0 || m_AlphamapWidth < 1 || m_AlphamapHeight < 1 ||
        m_Alphamaps.size() != static_cast<size_t>(m_AlphamapWidth) * static_cast<size_t>(m_AlphamapHeight) * layers) {
        return 0;
    }
    // The check above guarantees sides of at least 1, which clamp needs for its upper bound not to
    // fall below 0.
    const size_t cx = static_cast<size_t>(std::clamp(x, 0, m_AlphamapWidth - 1));
    const size_t cz = static_cast<size_t>(std::clamp(z, 0, m_AlphamapHeight - 1));
    // In a map 4 cells wide with 3 layers, cell (2, 1) starts at (1 * 4 + 2) * 3 = 18.
    const size_t first = (cz * static_cast<size_t>(m_AlphamapWidth) + cx) * layers;
    // A shorter span receives just the first layers, and entries beyond the layer count are left
    // untouched.
    const size_t count = std::min(layers, weights.size());
    std::copy_n(m_Alphamaps.begin() + static_cast<std::ptrdiff_t>(first), count, weights.begin());
    return static_cast<int>(count);
}

// Stores the values unchecked; a wrong length makes SampleHeight return 0 until Validate repairs
// it.
void TerrainData::SetHeights(int resolution, std::vector<float> heights) {
    m_HeightmapResolution = resolution;
    m_Heights = std::move(heights);
}

// Layers and weights are replaced together because the layer count is the stride of the weights.
void TerrainData::SetAlphamaps(int width, int height, std::vector<TerrainLayer> layers, std::vector<float> weights) {
    m_AlphamapWidth = width;
    m_AlphamapHeight = height;
    m_Layers = std::move(layers);
    m_Alphamaps = std::move(weights);
}

}  // namespace engine
