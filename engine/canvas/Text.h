#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/Font.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RichText.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {

class FontFace;

enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
template <>
struct EnumValues<TextAnchor> : EnumRange<TextAnchor::UpperLeft, TextAnchor::LowerRight> {};
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
template <>
struct EnumValues<HorizontalWrapMode> : EnumList<HorizontalWrapMode::Wrap, HorizontalWrapMode::Overflow> {};

enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };
template <>
struct EnumValues<VerticalWrapMode> : EnumList<VerticalWrapMode::Truncate, VerticalWrapMode::Overflow> {};


// A block of text in the element's rectangle: UTF-8 contents with optional colour and size
// markup (see RichText), one font and size, one of nine alignments. Lines wrap at spaces (or
// mid-word when a word is wider than the rectangle) unless horizontal overflow is on; lines that
// do not fit the height are dropped unless vertical overflow is on. Glyphs are rasterised at the
// size they appear on screen. The layout is kept until the contents, the style, the rectangle or
// the canvas scale change.
class Text final : public Graphic {
public:
    static void Reflect(Fields<Text>& f);

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor anchor);
    bool IsRichText() const { return m_RichText; }
    void SetRichText(bool rich);
    HorizontalWrapMode GetHorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode GetVerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    Font* GetFont() const { return m_Font.Get(); }
    void SetFont(Font* font);

    // Lines after the last layout (0 before the first draw, or without a font).
    int GetLineCount() const { return m_LineCount; }
    // The characters after markup.
    const std::vector<StyledChar>& GetCharacters();

    void Populate(CanvasBatcher& batcher, const RectTransform& rect, float alpha) override;

private:
    struct Placed {
        Rect box;  // in the element's frame
        float u0, v0, u1, v1;
        int page;
        Color color;
        bool hasColor;
    };
    struct Line {
        size_t first, end;
        float width, ascent, descent, gap;
    };

    void Rebuild(const Rect& rect, float scale);
    float Advance(const FontFace& face, const StyledChar& c, float scale) const;
    int PixelSize(const StyledChar& c, float scale) const;
    void Invalidate() { m_Dirty = true; }

    std::string m_Text;
    Ref<Font> m_Font;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;

    bool m_Dirty = true;
    bool m_CharsDirty = true;
    Rect m_LaidRect;
    float m_LaidScale = 0.0f;
    std::string m_LaidFontPath;
    uint32_t m_LaidAtlasGeneration = 0;  // glyph corners are only good on the atlas they came from
    int m_LineCount = 0;
    std::vector<StyledChar> m_Chars;
    std::vector<Line> m_Lines;
    std::vector<Placed> m_Placed;
};

}  // namespace engine
