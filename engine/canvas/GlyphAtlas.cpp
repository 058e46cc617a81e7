#include "engine/canvas/GlyphAtlas.h"

#include <stb/stb_truetype.h>

#include "engine/canvas/Font.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr uint32_t kFirstPageId = 0x40000000u;  // clear of anything else a draw list names
}

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Clear() {
    m_Glyphs.clear();
    m_Pages.clear();
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    if (width + 2 > kPageSize || height + 2 > kPageSize) return false;
    if (m_Pages.empty()) m_Glyphs.reserve(1024);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_Pages.empty() || attempt == 1) {
            auto p = std::make_unique<Page>();
            p->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
            p->id = kFirstPageId + static_cast<uint32_t>(m_Pages.size());
            m_Pages.push_back(std::move(p));
        }
        Page& p = *m_Pages.back();
        if (p.cursorX + width + 1 > kPageSize) {
            p.cursorX = 1;
            p.cursorY += p.rowHeight + 1;
            p.rowHeight = 0;
        }
        if (p.cursorY + height + 1 <= kPageSize) {
            page = static_cast<int>(m_Pages.size() - 1);
            x = p.cursorX;
            y = p.cursorY;
            p.cursorX += width + 1;
            if (height > p.rowHeight) p.rowHeight = height;
            return true;
        }
    }
    return false;
}

const Glyph* GlyphAtlas::Get(const FontFace& face, int pixelSize, char32_t codepoint) {
    const uint64_t key = (static_cast<uint64_t>(face.Id()) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
                         static_cast<uint64_t>(codepoint);
    if (auto found = m_Glyphs.find(key); found != m_Glyphs.end()) return &found->second;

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
    if (w > 0 && h > 0) {
        int page = 0, px = 0, py = 0;
        if (!Place(w, h, page, px, py)) {
            Log::Error("A glyph of {0} pixels does not fit the text atlas; it is left out.", pixelSize);
            return nullptr;
        }
        Page& p = *m_Pages[static_cast<size_t>(page)];
        stbtt_MakeGlyphBitmap(&info, p.pixels.data() + static_cast<size_t>(py) * kPageSize + px, w, h, kPageSize, scale,
                              scale, index);
        ++p.version;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        glyph.page = page;
        glyph.u0 = static_cast<float>(px) * inv;
        glyph.u1 = static_cast<float>(px + w) * inv;
        glyph.v0 = static_cast<float>(py) * inv;
        glyph.v1 = static_cast<float>(py + h) * inv;
        glyph.left = static_cast<float>(x0);
        glyph.top = static_cast<float>(-y0);
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
    }
    return &m_Glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
