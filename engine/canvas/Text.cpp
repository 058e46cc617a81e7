/*
 * Turns a string into glyph quads. The setters only record a change and mark the layout stale; at
 * draw time Populate compares the stored rectangle, scale, font path and atlas generation with the
 * current ones and calls Rebuild when any differ. Rebuild breaks the parsed characters into lines,
 * fits the lines to the height and stores glyph boxes in element units. Populate then maps those
 * boxes through the element's matrix and hands them to the batcher.
 */
#include "engine/canvas/Text.h"

#include <cmath>

#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/GlyphAtlas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiAtlas.h"
#include "engine/content/Reflection.h"

namespace engine {

namespace {
const std::string kNoPath;
}

void Text::Reflect(Fields<Text>& f) {
    f.Base<Graphic>()
        .Field("m_Text", &Text::m_Text)
        .Field("m_Font", &Text::m_Font)
        .Field("m_FontSize", &Text::m_FontSize).Positive()
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_RichText", &Text::m_RichText)
        .Field("m_HorizontalOverflow", &Text::m_HorizontalOverflow)
        .Field("m_VerticalOverflow", &Text::m_VerticalOverflow)
        .Field("m_LineSpacing", &Text::m_LineSpacing)
        .Method("SetText", &Text::SetText);
}

void Text::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    m_CharsDirty = true;
    Invalidate();
}
void Text::SetFontSize(int size) {
    // No new parse is needed: characters without a size of their own read m_FontSize during
    // layout.
    if (size != m_FontSize) m_FontSize = size, Invalidate();
}
void Text::SetAlignment(TextAnchor anchor) {
    if (anchor != m_Alignment) m_Alignment = anchor, Invalidate();
}
void Text::SetRichText(bool rich) {
    if (rich != m_RichText) m_RichText = rich, m_CharsDirty = true, Invalidate();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode != m_HorizontalOverflow) m_HorizontalOverflow = mode, Invalidate();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode != m_VerticalOverflow) m_VerticalOverflow = mode, Invalidate();
}
void Text::SetFont(Font* font) {
    m_Font = font;
    Invalidate();
}

// Parses on demand, possibly between a setter and the next draw. Clearing m_CharsDirty here loses
// no layout, because the setters that raise it raise m_Dirty too.
const std::vector<StyledChar>& Text::GetCharacters() {
    if (m_CharsDirty) {
        RichText::Parse(m_Text, m_RichText, m_Chars);
        m_CharsDirty = false;
    }
    return m_Chars;
}

// Rounds to whole pixels and keeps the result within 1 to 4096: size 14 at scale 1.5 gives 21.
int Text::PixelSize(const StyledChar& c, float scale) const {
    const float size = c.hasSize ? c.size : static_cast<float>(m_FontSize);
    const int px = static_cast<int>(std::lround(size * scale));
    return px < 1 ? 1 : (px > 4096 ? 4096 : px);
}

float Text::Advance(const FontFace& face, const StyledChar& c, float scale) const {
    const Glyph* g = GlyphAtlas::Instance().Get(face, PixelSize(c, scale), c.codepoint);
    return g ? g->advance / scale : 0.0f;
}

void Text::Rebuild(const Rect& rect, float scale) {
    m_Dirty = false;
    m_LaidRect = rect;
    m_LaidScale = scale;
    m_Placed.clear();
    m_Lines.clear();
    m_LineCount = 0;
    const std::string& fontPath = m_Font.Get() ? m_Font.Get()->GetPath() : kNoPath;
    m_LaidFontPath = fontPath;
    m_LaidAtlasGeneration = UiAtlas::Instance().Generation();
    FontFace* face = FontLibrary::Get(fontPath);
    // The old layout is already emptied, so nothing is drawn in this case. Written this way, the
    // test also turns away a NaN scale.
    if (!face || !(scale > 0.0f)) return;
    const std::vector<StyledChar>& chars = GetCharacters();

    // Break into lines.
    const bool wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = rect.width;
    // push_back can move the lines, so a Line reference taken before startLine is dead after it.
    // The old line is finished first, then back() is asked again.
    auto startLine = [&](size_t first) { m_Lines.push_back({first, first, 0.0f, 0.0f, 0.0f, 0.0f}); };
    startLine(0);
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        Line& line = m_Lines.back();
        if (c.codepoint == U'\n') {
            line.end = i;
            startLine(i + 1);
            lastSpace = SIZE_MAX;
            continue;
        }
        const float advance = Advance(*face, c, scale);
        // A line keeps its first character even when that alone is too wide, and a space may run
        // past the edge without causing a break.
        if (wrap && line.end > line.first && line.width + advance > maxWidth + 1e-3f && c.codepoint != U' ') {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space: it ends this line and is not drawn.
                const size_t next = lastSpace + 1;
                line.end = lastSpace;
                line.width = widthAtSpace;
                startLine(next);
                Line& moved = m_Lines.back();
                // With 10-unit characters and a width of 45, "ab cd" overflows at d: the first
                // line ends at the space with width 20, and the new line starts with c at width
                // 10.
                for (size_t k = next; k < i; ++k) moved.width += Advance(*face, chars[k], scale);
                moved.end = i;
            } else {
                startLine(i);
            }
            lastSpace = SIZE_MAX;
        }
        Line& current = m_Lines.back();
        if (c.codepoint == U' ') {
            lastSpace = i;
            widthAtSpace = current.width;
        }
        current.width += advance;
        current.end = i + 1;
    }

    // Line metrics from the largest size on each line (the text's own size on an empty line).
    for (Line& line : m_Lines) {
        float size = static_cast<float>(m_FontSize);
        if (line.end > line.first) {
            size = 0.0f;
            for (size_t k = line.first; k < line.end; ++k) {
                const float s = chars[k].hasSize ? chars[k].size : static_cast<float>(m_FontSize);
                if (s > size) size = s;
            }
        }
        line.ascent = face->Ascent() * size;
        line.descent = -face->Descent() * size;
        // Line spacing scales the whole line height, not just the gap: ascent 11, descent 3, no
        // font gap and spacing 1.5 give 14 * 0.5 = 7.
        line.gap = (face->LineGap() * size + line.ascent + line.descent) * (m_LineSpacing - 1.0f) + face->LineGap() * size;
    }

    // Vertical fit.
    size_t kept = m_Lines.size();
    float total = 0.0f;
    for (size_t n = 0; n < m_Lines.size(); ++n) {
        const float h = m_Lines[n].ascent + m_Lines[n].descent + (n > 0 ? m_Lines[n - 1].gap : 0.0f);
        if (m_VerticalOverflow == VerticalWrapMode::Truncate && total + h > rect.height + 1e-3f) {
            kept = n;
            break;
        }
        total += h;
    }
    m_Lines.resize(kept);
    m_LineCount = static_cast<int>(kept);

    const int anchor = static_cast<int>(m_Alignment);
    // The nine anchors run row by row: MiddleRight is 5, so column 2 and row 1.
    const int column = ((anchor % 3) + 3) % 3;
    const int row = anchor / 3;
    float top = rect.y + rect.height;
    if (row == 1) top -= (rect.height - total) * 0.5f;
    else if (row >= 2) top = rect.y + total;

    float baseline = top;
    for (size_t n = 0; n < m_Lines.size(); ++n) {
        const Line& line = m_Lines[n];
        baseline -= line.ascent + (n > 0 ? m_Lines[n - 1].gap + m_Lines[n - 1].descent : 0.0f);
        float pen = rect.x;
        if (column == 1) pen += (rect.width - line.width) * 0.5f;
        else if (column == 2) pen += rect.width - line.width;
        for (size_t k = line.first; k < line.end; ++k) {
            const StyledChar& c = chars[k];
            const Glyph* g = GlyphAtlas::Instance().Get(*face, PixelSize(c, scale), c.codepoint);
            if (!g) continue;
            if (g->width > 0.0f) {
                const float x0 = pen + g->left / scale;
                const float y1 = baseline + g->top / scale;
                const Rect box(x0, y1 - g->height / scale, g->width / scale, g->height / scale);
                // The colour from markup is stored, but the element's own is applied in Populate,
                // so a tint needs no new layout.
                m_Placed.push_back({box, g->u0, g->v0, g->u1, g->v1, g->page, c.color, c.hasColor});
            }
            pen += g->advance / scale;
        }
    }
}

void Text::Populate(CanvasBatcher& batcher, const RectTransform& rect, float alpha) {
    const UiMatrix& m = rect.LocalToScreen();
    // The length of the mapped x axis, which rotation leaves unchanged.
    const float scale = std::sqrt(m.a * m.a + m.b * m.b);
    const Rect r = rect.GetRect();
    const std::string& fontPath = m_Font.Get() ? m_Font.Get()->GetPath() : kNoPath;
    if (m_Dirty || m_CharsDirty || !(r == m_LaidRect) || std::fabs(scale - m_LaidScale) > 1e-4f ||
        fontPath != m_LaidFontPath || m_LaidAtlasGeneration != UiAtlas::Instance().Generation()) {
        Rebuild(r, scale);
    }
    const Color renderer = GetRendererColor();
    const size_t pages = GlyphAtlas::Instance().PageCount();
    int page = -1, texture = -1;
    for (const Placed& p : m_Placed) {
        if (static_cast<size_t>(p.page) >= pages) continue;  // laid out before the atlas was cleared
        if (p.page != page) page = p.page, texture = batcher.AtlasPage(page);
        Color color = (p.hasColor ? p.color : m_Color) * renderer;
        color.a *= alpha;
        const float x0 = p.box.x, y0 = p.box.y, x1 = p.box.x + p.box.width, y1 = p.box.y + p.box.height;
        const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0})};
        // v0 belongs to the glyph's top edge, so the lower corners take v1.
        const Vec2 uvs[4] = {{p.u0, p.v1}, {p.u0, p.v0}, {p.u1, p.v0}, {p.u1, p.v1}};
        batcher.Quad(texture, corners, uvs, color);
    }
}

}  // namespace engine
