#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/canvas/UiAtlas.h"

namespace engine {

class FontFace;

// Where a rasterised glyph sits in the atlas and how to place it, in pixels at its size.
struct Glyph {
    int page = 0;                          // a UiAtlas page
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top edge, v1 its bottom edge
    float left = 0;   // from the pen to the bitmap's left edge
    float top = 0;    // from the baseline up to the bitmap's top edge
    float width = 0;
    float height = 0;
    float advance = 0;
};

// Rasterises glyphs for every font and size onto the interface atlas (UiAtlas): white texels
// with the coverage in alpha, so text batches with panels and sprites into one draw. Glyphs are
// cached by (face, pixel size, code point) and rasterised on first use.
class GlyphAtlas {
public:
    static constexpr int kPageSize = UiAtlas::kPageSize;
    using Page = UiAtlas::Page;  // RGBA texels, bottom row first

    static GlyphAtlas& Instance();

    // nullptr only for a glyph larger than a page.
    const Glyph* Get(const FontFace& face, int pixelSize, char32_t codepoint);
    const Page& GetPage(int index) const { return UiAtlas::Instance().GetPage(index); }
    size_t PageCount() const { return UiAtlas::Instance().PageCount(); }
    // Forgets every glyph and empties the interface atlas (sprites are packed again on use).
    void Clear();

private:
    std::unordered_map<uint64_t, Glyph> m_Glyphs;
    std::vector<uint8_t> m_Coverage;  // one glyph's bitmap before it goes onto its page
    uint32_t m_Generation = 0;        // the UiAtlas generation the cached glyphs sit on
};

}  // namespace engine
