/*
 * Turns a face, size and code point into a glyph placed on the shared interface atlas. Get answers
 * from its cache when it can; otherwise it measures the glyph with stb_truetype, reserves a block,
 * rasterises into a scratch buffer and copies the coverage to the page. The cache is valid for one
 * atlas generation only and is dropped when that number changes.
 */
#include "engine/canvas/GlyphAtlas.h"

#include <stb/stb_truetype.h>

#include "engine/canvas/Font.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

// One per engine::Context, on that context's UiAtlas.
GlyphAtlas& GlyphAtlas::Instance() { return Context::Current().Get<GlyphAtlas>(); }

void GlyphAtlas::Clear() {
    m_Glyphs.clear();
    UiAtlas::Instance().Clear();
}

const Glyph* GlyphAtlas::Get(const FontFace& face, int pixelSize, char32_t codepoint) {
    // The face id sits from bit 48 up, the size in bits 32 to 47 and the code point below: face 1,
    // size 16, code point 65 gives 0x0001001000000041.
    const uint64_t key = (static_cast<uint64_t>(face.Id()) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
                         static_cast<uint64_t>(codepoint);
    if (m_Generation != UiAtlas::Instance().Generation()) {
        m_Glyphs.clear();
        m_Generation = UiAtlas::Instance().Generation();
    }
    if (auto found = m_Glyphs.find(key); found != m_Glyphs.end()) return &found->second;
    if (m_Glyphs.empty()) m_Glyphs.reserve(1024);

    const stbtt_fontinfo& info = face.Info();
    const float scale = face.ScaleFor(static_cast<float>(pixelSize));
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);

    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    const int w = x1 - x0, h = y1 - y0;
    // A glyph without a bitmap, such as a space, takes no atlas room but is still cached for its
    // advance.
    if (w > 0 && h > 0) {
        UiAtlas& atlas = UiAtlas::Instance();
        int page = 0, px = 0, py = 0;
        if (!atlas.Reserve(w, h, UiAtlas::kGlyphGap, page, px, py)) {
            Log::Error("A glyph of {0} pixels does not fit the text atlas; it is left out.", pixelSize);
            return nullptr;
        }
        m_Coverage.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&info, m_Coverage.data(), w, h, w, scale, scale, index);
        // The bitmap's top row goes to the block's highest page row.
        UiAtlas::Page& p = atlas.EditPage(page);
        for (int row = 0; row < h; ++row) {
            const uint8_t* coverage = m_Coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
            // Rows are flipped, as pages store the bottom row first: with py 10 and h 3, bitmap
            // row 0 lands on page row 12 and row 2 on page row 10.
            uint8_t* texel = p.pixels.data() + (static_cast<size_t>(py + h - 1 - row) * UiAtlas::kPageSize + static_cast<size_t>(px)) * 4;
            for (int column = 0; column < w; ++column, texel += 4) {
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = coverage[column];
            }
        }
        atlas.Touch(page, py, py + h);
        const float inv = 1.0f / static_cast<float>(UiAtlas::kPageSize);
        glyph.page = page;
        glyph.u0 = static_cast<float>(px) * inv;
        glyph.u1 = static_cast<float>(px + w) * inv;
        glyph.v0 = static_cast<float>(py + h) * inv;
        glyph.v1 = static_cast<float>(py) * inv;
        glyph.left = static_cast<float>(x0);
        // In stb_truetype's bitmap box y grows downwards from the baseline, so a y0 of -12 means
        // the top is 12 pixels above it.
        glyph.top = static_cast<float>(-y0);
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
    }
    // Map elements do not move when others are added, so the pointer holds until the cache is
    // cleared.
    return &m_Glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
