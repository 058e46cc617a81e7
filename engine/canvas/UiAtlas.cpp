/*
 * Packs pictures into square texture pages and records which rows changed. Sprite looks a path up
 * and on a miss runs Load, which reads the file, gets a place from Reserve, copies the texels and
 * calls Touch. Reserve tries only the newest page and opens another when the block does not fit
 * there. Code that writes texels through EditPage must call Touch afterwards, or the row versions
 * will not show the change.
 */
#include "engine/canvas/UiAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

namespace {

constexpr uint32_t kFirstPageId = 0x40000000u;  // clear of anything else a draw list names
constexpr int kWhiteBlock = 4;                  // wide enough that filtering at its centre is pure white
constexpr float kInvPage = 1.0f / static_cast<float>(UiAtlas::kPageSize);

}  // namespace

// One per engine::Context, like the content root it follows and the renderer that uploads it.
UiAtlas& UiAtlas::Instance() { return Context::Current().Get<UiAtlas>(); }

// References handed out by Sprite, GetPage and EditPage dangle after this.
void UiAtlas::Clear() {
    m_Pages.clear();
    m_Sprites.clear();
    ++m_Generation;
}

void UiAtlas::FollowContentRoot() {
    static const std::string kNone;
    const std::string& root = Content::IsInitialized() ? Content::Root() : kNone;
    if (root == m_Root) return;
    // With no sprite held, the pages stay and only the new root is recorded.
    if (!m_Sprites.empty()) Clear();
    m_Root = root;
}

void UiAtlas::OpenPage() {
    auto page = std::make_unique<Page>();
    // Free texels are white with no alpha, so filtering at a glyph's edge fades it out instead of
    // darkening it.
    page->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 255);
    for (size_t i = 3; i < page->pixels.size(); i += 4) page->pixels[i] = 0;
    page->version = ++m_Version;
    page->rowVersions.assign(static_cast<size_t>(kPageSize), page->version);
    page->id = kFirstPageId + static_cast<uint32_t>(m_Pages.size());
    page->shelves.reserve(64);
    m_Pages.push_back(std::move(page));
    // Only the first page gets the white block. It is placed before anything else, so it lands at
    // (0, 0) and its centre is 2 / 2048 on both axes. Filling it with 255 also makes it opaque,
    // which free texels are not.
    if (m_Pages.size() == 1) {
        m_Sprites.reserve(64);
        int x = 0, y = 0;
        PlaceOn(*m_Pages.back(), kWhiteBlock, kWhiteBlock, x, y);
        Page& p = *m_Pages.back();
        for (int row = y; row < y + kWhiteBlock; ++row) {
            std::memset(p.pixels.data() + (static_cast<size_t>(row) * kPageSize + static_cast<size_t>(x)) * 4, 255,
                        static_cast<size_t>(kWhiteBlock) * 4);
        }
        m_WhiteUv = Vec2((static_cast<float>(x) + kWhiteBlock * 0.5f) * kInvPage,
                         (static_cast<float>(y) + kWhiteBlock * 0.5f) * kInvPage);
    }
}

Vec2 UiAtlas::WhiteUv() {
    if (m_Pages.empty()) OpenPage();
    return m_WhiteUv;
}

// Shelves: a block goes on the shelf that wastes the least height, unless that wastes more than
// half the block and a new shelf still fits.
bool UiAtlas::PlaceOn(Page& page, int width, int height, int& x, int& y) {
    Page::Shelf* best = nullptr;
    for (Page::Shelf& shelf : page.shelves) {
        if (shelf.height < height || shelf.x + width > kPageSize) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    const bool roomForShelf = page.top + height <= kPageSize;
    // A block 10 high accepts up to 10 / 2 + 2 = 7 wasted rows: a shelf of 16 is used, while one
    // of 18 gives way to a new shelf. When no new shelf fits, the best one is taken whatever the
    // waste.
    if (!best || (best->height - height > height / 2 + 2 && roomForShelf)) {
        if (!roomForShelf) return false;
        page.shelves.push_back({page.top, height, 0});
        page.top += height;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    return true;
}

bool UiAtlas::Reserve(int width, int height, int border, int& page, int& x, int& y) {
    const int w = width + 2 * border, h = height + 2 * border;
    // The border counts: with 2 texels on each side, a picture 2044 wide just fits the 2048 page,
    // and 2045 is refused before a page is opened.
    if (w > kPageSize || h > kPageSize || width <= 0 || height <= 0) return false;
    if (m_Pages.empty()) OpenPage();
    int bx = 0, by = 0;
    if (!PlaceOn(*m_Pages.back(), w, h, bx, by)) {
        OpenPage();
        if (!PlaceOn(*m_Pages.back(), w, h, bx, by)) return false;
    }
    page = static_cast<int>(m_Pages.size() - 1);
    x = bx + border;
    y = by + border;
    return true;
}

void UiAtlas::Touch(int page, int y0, int y1) {
    Page& p = EditPage(page);
    // One new number marks both the page and its rows, so version stays the newest of rowVersions.
    p.version = ++m_Version;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, kPageSize);
    for (int row = y0; row < y1; ++row) p.rowVersions[static_cast<size_t>(row)] = p.version;
}

const UiAtlas::Region& UiAtlas::Sprite(std::string_view path) {
    if (auto found = m_Sprites.find(path); found != m_Sprites.end()) return found->second;
    Region region = Load(path);
    // Map entries do not move when the map grows, so the returned reference holds until Clear.
    return m_Sprites.emplace(std::string(path), region).first->second;
}

UiAtlas::Region UiAtlas::Load(std::string_view path) {
    Region region;
    std::string normal, problem;
    if (!ContentPath::Normalize(path, normal, problem)) {
        Log::Error("Interface sprite {0} refused ({1}); drawing plain colour.", path, problem);
        region.readable = false;
        return region;
    }
    const std::string file = Content::IsInitialized() ? Content::Root() + "/" + normal : normal;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!ImageFile::Read(file, rgba, width, height, problem)) {
        Log::Error("Interface sprite {0} could not be read ({1}); drawing plain colour.", path, problem);
        region.readable = false;
        return region;
    }
    const uint8_t* pixels = rgba.data();
    region.width = width;
    region.height = height;
    int page = 0, x = 0, y = 0;
    // Here readable stays true while page stays -1, which tells this case from a failed read.
    if (!Reserve(width, height, kSpriteExtrude, page, x, y)) {
        // Larger than a page: the renderer keeps it as a texture of its own.
        region.uvMin = Vec2(0.0f, 0.0f);
        region.uvMax = Vec2(1.0f, 1.0f);
        return region;
    }
    Page& p = EditPage(page);
    // File rows run top first; the page's run bottom first. The border repeats the edge texels.
    const int e = kSpriteExtrude;
    for (int row = -e; row < height + e; ++row) {
        // In a picture 3 high, row 0 and the border rows -1 and -2 all take file row 2, the bottom
        // one, while row 2 takes file row 0.
        const int sourceRow = height - 1 - std::clamp(row, 0, height - 1);
        const uint8_t* source = pixels + static_cast<size_t>(sourceRow) * static_cast<size_t>(width) * 4;
        uint8_t* dest = p.pixels.data() + (static_cast<size_t>(y + row) * kPageSize + static_cast<size_t>(x - e)) * 4;
        for (int column = -e; column < width + e; ++column, dest += 4) {
            std::memcpy(dest, source + static_cast<size_t>(std::clamp(column, 0, width - 1)) * 4, 4);
        }
    }
    // The border rows were written too, so they are marked along with the picture.
    Touch(page, y - e, y + height + e);
    region.page = page;
    // The coordinates span the picture without its border.
    region.uvMin = Vec2(static_cast<float>(x) * kInvPage, static_cast<float>(y) * kInvPage);
    region.uvMax = Vec2(static_cast<float>(x + width) * kInvPage, static_cast<float>(y + height) * kInvPage);
    return region;
}

}  // namespace engine
