#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Where a sprite is drawn from: a texture of the list and the corners of the picture on it.
struct UiSprite {
    int texture = -1;
    Vec2 uvMin, uvMax;  // lower-left and upper-right; equal for plain colour (one white texel)
};

// Fills a UiDrawList from graphics in draw order. Consecutive quads with the same texture join
// one command; a change of texture starts the next. Plain colour, sprites and glyphs all sit on
// the interface atlas (UiAtlas), so a canvas is one command per atlas page in practice. Reuses
// the list's storage, so once the vectors have grown to a canvas's size a frame allocates nothing.
class CanvasBatcher {
public:
    void Begin(UiDrawList& list, int screenWidth, int screenHeight);
    void End() {}

    // The list's index of a content PNG ("" is plain white: -1).
    int TextureForPath(std::string_view path);
    // A content PNG ("" is plain white) on the interface atlas, packed on first use. A sprite
    // larger than an atlas page keeps a texture of its own (TextureForPath); an unreadable one
    // draws plain white.
    UiSprite Sprite(std::string_view path);
    // The list's index of an interface atlas page.
    int AtlasPage(int page);
    // The list's index of a texture whose pixels live in memory.
    int TextureForPixels(uint32_t dynamicId, const uint8_t* pixels, int width, int height, int channels,
                         uint32_t version);

    // Corners and texture coordinates in the order lower-left, upper-left, upper-right,
    // lower-right.
    void Quad(int texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    // A triangle (radial fills).
    void Triangle(int texture, const Vec2 points[3], const Vec2 uvs[3], Color color);

    UiDrawList* List() const { return m_List; }

private:
    uint32_t AddVertex(Vec2 position, Vec2 uv, const uint8_t color[4]);
    void Reserve(int texture, uint32_t indexCount);

    UiDrawList* m_List = nullptr;
};

}  // namespace engine
