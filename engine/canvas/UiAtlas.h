#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// The interface's shared RGBA8 texture pages: a white block for plain colour, every sprite PNG
// the canvas shows (packed on first use) and the glyphs of every font and size (white, coverage
// in alpha). Since everything a canvas draws lives on one page in practice, quads of any kind join
// one draw command; a second page opens only when the first is full.
//
// Rows are stored bottom row first, as texture coordinates (v up) read them. Each row remembers
// the version that last wrote it, so a renderer that has uploaded version V re-sends only the
// rows newer than V. Versions rise across pages and across Clear, so a page made after a Clear
// is never mistaken for one already uploaded.
class UiAtlas {
public:
    static constexpr int kPageSize = 2048;
    // Transparent texels around each glyph; sprites get this many texels of their own edge
    // copied outwards, so linear filtering at a sprite's border never reads a neighbour.
    static constexpr int kGlyphGap = 1;
    static constexpr int kSpriteExtrude = 2;

    struct Page {
        std::vector<uint8_t> pixels;         // kPageSize^2 RGBA texels, bottom row first; free ones are (255, 255, 255, 0)
        std::vector<uint32_t> rowVersions;   // the version that last wrote each row
        uint32_t version = 0;                // the newest of rowVersions
        uint32_t id = 0;                     // the draw list's dynamic texture id
        struct Shelf {
            int y = 0, height = 0, x = 0;
        };
        std::vector<Shelf> shelves;
        int top = 0;                         // the first row no shelf holds
    };

    // Where a picture sits. `page` < 0: not on a page (a sprite too large for one, which keeps its
    // own texture, or one that could not be read, which draws plain white).
    struct Region {
        int page = -1;
        Vec2 uvMin, uvMax;  // uvMin is the picture's lower-left corner
        int width = 0, height = 0;
        bool readable = true;
    };

    static UiAtlas& Instance();

    // The page-0 point that samples pure white (opens page 0 on first use).
    Vec2 WhiteUv();
    // A content PNG, read and packed on its first use; later calls find it without allocating.
    // An unreadable file is one error line and reads as not readable from then on.
    const Region& Sprite(std::string_view path);

    // Reserves a width x height block (plus `border` texels on each side) and returns the
    // block's lower-left texel; false when it is larger than a page.
    bool Reserve(int width, int height, int border, int& page, int& x, int& y);
    // Marks rows [y0, y1) of a page as changed.
    void Touch(int page, int y0, int y1);

    const Page& GetPage(int index) const { return *m_Pages[static_cast<size_t>(index)]; }
    Page& EditPage(int index) { return *m_Pages[static_cast<size_t>(index)]; }
    size_t PageCount() const { return m_Pages.size(); }
    // Drops every page and sprite and moves to the next generation; glyphs and laid-out text
    // from an older generation are made again on their next use.
    void Clear();
    uint32_t Generation() const { return m_Generation; }
    // Clears when the content root is not the one the sprites were read from (once per frame).
    void FollowContentRoot();

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void OpenPage();
    bool PlaceOn(Page& page, int width, int height, int& x, int& y);
    Region Load(std::string_view path);

    std::vector<std::unique_ptr<Page>> m_Pages;
    std::unordered_map<std::string, Region, StringHash, std::equal_to<>> m_Sprites;
    uint32_t m_Version = 0;
    uint32_t m_Generation = 1;
    std::string m_Root;
    Vec2 m_WhiteUv;
};

}  // namespace engine
