#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// Where a rasterised glyph sits in the atlas and how to place it, in pixels at its size.
struct Glyph {
    int page = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top row
    float left = 0;   // from the pen to the bitmap's left edge
    float top = 0;    // from the baseline up to the bitmap's top edge
    float width = 0;
    float height = 0;
    float advance = 0;
};

// One shared set of coverage textures (one byte per pixel) for every font and size, so all text
// on a canvas batches into as few draws as there are pages (one in practice). Glyphs are cached
// by (face, pixel size, code point) and rasterised on first use; a full page starts another.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    struct Page {
        std::vector<uint8_t> pixels;  // kPageSize^2, row 0 first
        uint32_t version = 1;         // bumped when glyphs are added
        uint32_t id = 0;              // the draw list's dynamic texture id
        int cursorX = 1, cursorY = 1, rowHeight = 0;
    };

    static GlyphAtlas& Instance();

    // nullptr only for a glyph larger than a page.
    const Glyph* Get(const FontFace& face, int pixelSize, char32_t codepoint);
    const Page& GetPage(int index) const { return *m_Pages[static_cast<size_t>(index)]; }
    size_t PageCount() const { return m_Pages.size(); }
    void Clear();

private:
    bool Place(int width, int height, int& page, int& x, int& y);

    std::unordered_map<uint64_t, Glyph> m_Glyphs;
    std::vector<std::unique_ptr<Page>> m_Pages;
};

}  // namespace engine
