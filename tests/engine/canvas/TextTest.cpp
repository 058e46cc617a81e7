/*
 * Checks the text path from markup to drawn glyphs: rich text parsing into styled characters, then
 * wrapping, alignment and colour in the draw list, and finally font loading. The parser tests need
 * no world and compare characters and styles directly. The layout tests share a fixture that opens
 * the content folder, and after changing a Text they rebuild the draw list before reading line
 * counts or vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas/Font.h"
#include "engine/canvas/RichText.h"
#include "engine/canvas/Text.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "tests/engine/canvas/CanvasTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

// Drops the styles and keeps the characters, so a test can check which tags were consumed apart
// from what they did.
std::u32string Codepoints(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars) s += c.codepoint;
    return s;
}

TEST(RichText, TagsInAnyCaseNestAndUnknownOnesStayText) {
    struct Case {
        const char* text;
        std::u32string plain;
    };
    // A tag disappears only if its name and value are both accepted. Bad colours, a negative size
    // and a closing tag with nothing open stay as literal text, while an accepted tag that is
    // never closed is still removed.
    const Case cases[] = {
        {"<color=#FF0000>red</color> plain", U"red plain"},
        {"<COLOR=#F99921>LOUD</COLOR>", U"LOUD"},
        {"<Color=Red>x</cOlOr>", U"x"},
        {"<size=20>big <color=blue>blue</color></size>", U"big blue"},
        {"<b>bold</b>", U"<b>bold</b>"},
        {"<color=#12>bad</color>", U"<color=#12>bad</color>"},
        {"<color=nocolour>x", U"<color=nocolour>x"},
        {"a < b > c", U"a < b > c"},
        {"</color>stray", U"</color>stray"},
        {"<size=-3>neg</size>", U"<size=-3>neg</size>"},
        {"open <color=red>never closed", U"open never closed"},
        {"<", U"<"},
    };
    std::vector<StyledChar> out;
    for (const Case& c : cases) {
        RichText::Parse(c.text, true, out);
        EXPECT_EQ(Codepoints(out), c.plain) << c.text;
    }
    // With the second argument false, even valid tags stay in the text.
    RichText::Parse("<color=red>x</color>", false, out);
    EXPECT_EQ(Codepoints(out), U"<color=red>x</color>");
}

TEST(RichText, StylesFollowTheOpenTags) {
    std::vector<StyledChar> out;
    RichText::Parse("a<COLOR=#F99921>b<size=30>c</size>d<color=BLUE>e</color>f</color>g", true, out);
    // Fixes the indices used below: a is 0 and g is 6. It must stop the test on a mismatch, since
    // a shorter result would be indexed past its end.
    ASSERT_EQ(Codepoints(out), U"abcdefg");
    EXPECT_FALSE(out[0].hasColor);
    Color orange;
    ASSERT_TRUE(Color::FromHex("F99921", orange));
    EXPECT_TRUE(out[1].hasColor);
    EXPECT_EQ(out[1].color, orange);
    EXPECT_FALSE(out[1].hasSize);
    EXPECT_TRUE(out[2].hasSize);
    EXPECT_FLOAT_EQ(out[2].size, 30.0f);
    EXPECT_EQ(out[2].color, orange);
    EXPECT_FALSE(out[3].hasSize);
    EXPECT_EQ(out[4].color, Color::Blue());
    EXPECT_EQ(out[5].color, orange);  // back to the outer colour
    EXPECT_FALSE(out[6].hasColor);
}

TEST(RichText, UpperCasedUtf8StaysWholeAndBadBytesReadAsReplacements) {
    std::vector<StyledChar> out;
    // "<color=#f99921>Jürgen</color> ŞEF" upper-cased as a whole, the non-ASCII letters included.
    RichText::Parse("<COLOR=#F99921>J\xC3\x9CRGEN</COLOR> \xC5\x9E" "EF", true, out);
    // Each two-byte letter becomes one character, so the coloured name fills indices 0 to 5 and
    // index 6 is the space after the closing tag. The input literal is split before EF because a
    // hex escape would swallow those letters as digits.
    EXPECT_EQ(Codepoints(out), U"J\u00DCRGEN \u015EEF");
    EXPECT_TRUE(out[1].hasColor);
    EXPECT_FALSE(out[6].hasColor);
    // A truncated sequence, a stray continuation byte and an overlong form.
    RichText::Parse("a\xC3", true, out);
    // The cut-off sequence gives one replacement; below, the overlong pair gives one for each of
    // its two bytes, and the valid four-byte sequence becomes a single character.
    EXPECT_EQ(Codepoints(out), U"a\uFFFD");
    RichText::Parse("\x80z\xC0\xAF", true, out);
    EXPECT_EQ(Codepoints(out), U"\uFFFDz\uFFFD\uFFFD");
    RichText::Parse("\xF0\x9F\x99\x82!", true, out);
    EXPECT_EQ(Codepoints(out), U"\U0001F642!");
}

// The default font is read from the game's content folder.
struct ShippedContent {
    // Ties the content root to a scope, so it is shut down even when a failed assertion leaves the
    // test early.
    ShippedContent() { Content::Initialize(RANGE_CONTENT_DIR); }
    ~ShippedContent() { Content::Shutdown(); }
};

class TextLayout : public ::testing::Test {
protected:
    canvastest::CanvasWorld w{400, 300};
    ShippedContent content;  // in the world's context, so after it
    UiDrawList list;
    CanvasBatcher batcher;

    // The element gets no Image, so the vertices in the draw list come from the text alone. The
    // tests that measure or count vertices depend on this.
    Text* MakeText(const char* contents, Vec2 size) {
        GameObject* go = w.Element("Label", nullptr, {0, 0}, size, false);
        auto* text = go->AddComponent<Text>();
        text->SetText(contents);
        text->SetFontSize(20);
        return text;
    }
    // Setters are followed by a Build before results are read; the list and batcher are reused
    // from one build to the next.
    void Build() { Canvas::BuildDrawList(list, batcher); }
};

// The tall rectangle first gives the full wrapped line count. It is kept as a variable because the
// exact number depends on the font's widths.
TEST_F(TextLayout, WrapsAtSpacesAndTruncatesLinesThatDoNotFit) {
    Text* text = MakeText("one two three four five six", {80, 1000});
    Build();
    const int wrapped = text->GetLineCount();
    EXPECT_GE(wrapped, 3);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Build();
    EXPECT_EQ(text->GetLineCount(), 1);
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // A third line of 20 would need at least 60 units of height, more than the 50 given.
    text->GetRectTransform()->SetSizeDelta({80, 50});  // room for two lines of 20 px
    Build();
    EXPECT_EQ(text->GetLineCount(), 2);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    Build();
    EXPECT_EQ(text->GetLineCount(), wrapped);
}

TEST_F(TextLayout, AlignmentPlacesTheGlyphsInTheRectangle) {
    Text* text = MakeText("Hi", {300, 200});
    auto glyphBox = [&](TextAnchor anchor) {
        text->SetAlignment(anchor);
        Build();
        // The bounds start inside out, so the first vertex sets all four of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : list.vertices) {
            x0 = std::fmin(x0, v.position.x), y0 = std::fmin(y0, v.position.y);
            x1 = std::fmax(x1, v.position.x), y1 = std::fmax(y1, v.position.y);
        }
        const Rect box = Rect::MinMax(x0, y0, x1, y1);
        return box;
    };
    const Rect upperLeft = glyphBox(TextAnchor::UpperLeft);
    const Rect middleCenter = glyphBox(TextAnchor::MiddleCenter);
    const Rect lowerRight = glyphBox(TextAnchor::LowerRight);
    // The rectangle spans 300 by 200 with y pointing up, so its centre is (150, 100) and the upper
    // edge is at 200. The margins allow for glyphs not filling their line exactly.
    EXPECT_LT(upperLeft.XMin(), 5.0f);
    EXPECT_GT(upperLeft.YMax(), 180.0f);
    EXPECT_NEAR(middleCenter.Center().x, 150.0f, 4.0f);
    EXPECT_NEAR(middleCenter.Center().y, 100.0f, 6.0f);
    EXPECT_GT(lowerRight.XMax(), 295.0f);
    EXPECT_LT(lowerRight.YMin(), 8.0f);
}

TEST_F(TextLayout, RichColourReplacesTheTextColour) {
    Text* text = MakeText("a<color=#00FF00>b</color>", {300, 100});
    text->SetColor(Color::Red());
    Build();
    // Two glyphs of four vertices each; the tags add none. Vertex 0 therefore belongs to "a" and
    // vertex 4 to "b".
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color[0], 255);
    EXPECT_EQ(list.vertices[4].color[0], 0);
    EXPECT_EQ(list.vertices[4].color[1], 255);
}

TEST_F(TextLayout, AMissingFontIsOneErrorAndDrawsNothing) {
    Text* text = MakeText("Hello", {300, 100});
    Font font;
    font.SetPath("fonts/NotThere.ttf");
    text->SetFont(&font);
    // Capture starts before the first build. Three builds, one of them after a text change, must
    // together log a single error, so the failure is not reported again for the same font.
    LogCapture capture;
    Build();
    Build();
    text->SetText("Again");
    Build();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(list.vertices.empty());
}

// The default font ships with the content; the same path under another content root is that
// root's file, whatever was read before.
TEST(FontLibrary, TheDefaultFontIsReadFromTheContentRoot) {
    testsupport::ScratchFolder bare("font-root");
    struct Case {
        std::string root;
        bool found;
    };
    // The order matters: a face remembered by path alone would wrongly be found in the second
    // case, and a remembered failure would break the third.
    const Case cases[] = {{RANGE_CONTENT_DIR, true}, {bare.Path(), false}, {RANGE_CONTENT_DIR, true}};
    for (const Case& c : cases) {
        Content::Initialize(c.root);
        // A new capture per round keeps the error counts separate.
        LogCapture capture;
        const FontFace* face = FontLibrary::Get("");
        EXPECT_EQ(face != nullptr, c.found) << c.root;
        EXPECT_EQ(capture.Count(LogLevel::Error), c.found ? 0u : 1u) << c.root;
        if (face) {
            EXPECT_GT(face->Ascent(), 0.5f);
        }
        // The checks above do not leave the loop when they fail, so this runs before the next root
        // is set.
        Content::Shutdown();
    }
}

}  // namespace
}  // namespace engine
