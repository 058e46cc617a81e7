/*
 * Turns quads and triangles into the vertices, indices and draw commands of one UiDrawList. Begin
 * binds that list and the other calls write through m_List, so Begin must come first. A caller
 * gets a texture index from Sprite or one of the texture lookups and passes it to Quad or
 * Triangle. Those pack the colour, have Reserve open or extend a command, then append the
 * geometry.
 */
#include "engine/canvas/CanvasBatcher.h"

#include "engine/canvas/UiAtlas.h"

namespace engine {

namespace {

void PackColor(Color c, uint8_t out[4]) {
    out[0] = Color::ToByte(c.r);
    out[1] = Color::ToByte(c.g);
    out[2] = Color::ToByte(c.b);
    out[3] = Color::ToByte(c.a);
}

}  // namespace

void CanvasBatcher::Begin(UiDrawList& list, int screenWidth, int screenHeight) {
    m_List = &list;
    list.Clear();
    UiAtlas::Instance().FollowContentRoot();
    list.screenWidth = screenWidth;
    list.screenHeight = screenHeight;
}

int CanvasBatcher::TextureForPath(std::string_view path) {
    if (path.empty()) return -1;
    UiDrawList& list = *m_List;
    // Newest first: a run of images with one texture finds it at once.
    for (size_t i = list.textureCount; i-- > 0;) {
        const UiTexture& t = list.textures[i];
        // dynamicId 0 marks a texture known by its path, so textures made from memory need a
        // nonzero id to stay apart.
        if (t.dynamicId == 0 && t.path == path) return static_cast<int>(i);
    }
    // Slots from textureCount onwards are left over from earlier use. The array grows only when
    // none is free, and each field is set again below because a reused slot still holds its old
    // values.
    if (list.textureCount == list.textures.size()) list.textures.emplace_back();
    UiTexture& t = list.textures[list.textureCount];
    t.path.assign(path.data(), path.size());
    t.dynamicId = 0;
    t.pixels = nullptr;
    t.width = t.height = 0;
    t.channels = 4;
    t.version = 0;
    t.rowVersions = nullptr;
    return static_cast<int>(list.textureCount++);
}

UiSprite CanvasBatcher::Sprite(std::string_view path) {
    UiAtlas& atlas = UiAtlas::Instance();
    UiSprite sprite;
    const UiAtlas::Region* region = path.empty() ? nullptr : &atlas.Sprite(path);
    // A page of 0 or more means the sprite was packed into the atlas. A readable sprite without a
    // page draws from its own texture with the full 0 to 1 range.
    if (region && region->page >= 0) {
        sprite.texture = AtlasPage(region->page);
        sprite.uvMin = region->uvMin;
        sprite.uvMax = region->uvMax;
    } else if (region && region->readable) {
        sprite.texture = TextureForPath(path);
        sprite.uvMin = Vec2(0.0f, 0.0f);
        sprite.uvMax = Vec2(1.0f, 1.0f);
    } else {
        // Both corners sit on the same white point of page 0, so the quad shows just its vertex
        // colour.
        sprite.uvMin = sprite.uvMax = atlas.WhiteUv();
        sprite.texture = AtlasPage(0);
    }
    return sprite;
}

int CanvasBatcher::AtlasPage(int page) {
    const UiAtlas::Page& p = UiAtlas::Instance().GetPage(page);
    const int texture = TextureForPixels(p.id, p.pixels.data(), UiAtlas::kPageSize, UiAtlas::kPageSize, 4, p.version);
    // Set after the lookup because TextureForPixels takes no row versions and clears them on a new
    // entry.
    m_List->textures[static_cast<size_t>(texture)].rowVersions = p.rowVersions.data();
    return texture;
}

int CanvasBatcher::TextureForPixels(uint32_t dynamicId, const uint8_t* pixels, int width, int height, int channels,
                                    uint32_t version) {
    UiDrawList& list = *m_List;
    for (size_t i = list.textureCount; i-- > 0;) {
        UiTexture& t = list.textures[i];
        // A known id keeps its index, so commands already recorded stay valid, while pixels, size
        // and version move to the latest values. The channel count stays as first registered.
        if (t.dynamicId == dynamicId) {
            t.pixels = pixels;
            t.width = width;
            t.height = height;
            t.version = version;
            return static_cast<int>(i);
        }
    }
    if (list.textureCount == list.textures.size()) list.textures.emplace_back();
    UiTexture& t = list.textures[list.textureCount];
    t.path.clear();
    t.dynamicId = dynamicId;
    t.pixels = pixels;
    t.width = width;
    t.height = height;
    t.channels = channels;
    t.version = version;
    t.rowVersions = nullptr;
    return static_cast<int>(list.textureCount++);
}

uint32_t CanvasBatcher::AddVertex(Vec2 position, Vec2 uv, const uint8_t color[4]) {
    UiVertex& v = m_List->vertices.emplace_back();
    v.position = position;
    v.uv = uv;
    for (int i = 0; i < 4; ++i) v.color[i] = color[i];
    return static_cast<uint32_t>(m_List->vertices.size() - 1);
}

void CanvasBatcher::Reserve(int texture, uint32_t indexCount) {
    auto& commands = m_List->commands;
    if (commands.empty() || commands.back().texture != texture || commands.back().scissor) {
        UiDrawCommand& c = commands.emplace_back();
        c.texture = texture;
        // Reserve must run before the caller appends its indices, since the command starts at the
        // present end of the array. Quads with textures 0, 0 and 1 give two commands of 12 and 6
        // indices, provided no scissor is set.
        c.firstIndex = static_cast<uint32_t>(m_List->indices.size());
        c.indexCount = 0;
    }
    commands.back().indexCount += indexCount;
}

void CanvasBatcher::Quad(int texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    uint8_t packed[4];
    PackColor(color, packed);
    if (packed[3] == 0) return;  // nothing to see; raycasts do not need a quad
    Reserve(texture, 6);
    const uint32_t base = AddVertex(corners[0], uvs[0], packed);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], uvs[i], packed);
    auto& idx = m_List->indices;
    // The quad is split along the diagonal from lower-left to upper-right: base 8 gives 8, 9, 10
    // and 8, 10, 11.
    idx.push_back(base);
    idx.push_back(base + 1);
    idx.push_back(base + 2);
    idx.push_back(base);
    idx.push_back(base + 2);
    idx.push_back(base + 3);
}

void CanvasBatcher::Triangle(int texture, const Vec2 points[3], const Vec2 uvs[3], Color color) {
    uint8_t packed[4];
    PackColor(color, packed);
    // Tested before Reserve, so an invisible triangle neither adds a command nor breaks a run.
    if (packed[3] == 0) return;
    Reserve(texture, 3);
    const uint32_t base = AddVertex(points[0], uvs[0], packed);
    AddVertex(points[1], uvs[1], packed);
    AddVertex(points[2], uvs[2], packed);
    auto& idx = m_List->indices;
    idx.push_back(base);
    idx.push_back(base + 1);
    idx.push_back(base + 2);
}

}  // namespace engine
