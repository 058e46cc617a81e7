#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// One corner of an interface quad: a screen position in pixels (bottom-left origin, y up), a
// texture coordinate (v up) and a colour, 8 bits per channel, straight alpha.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    uint8_t color[4] = {255, 255, 255, 255};
};

// A texture an interface draw reads. Either a PNG under the content root (`path`: sprites too
// large for the interface atlas) or a texture whose pixels the list carries itself (`dynamicId`
// > 0: the atlas pages), uploaded again whenever `version` changes. Neither: plain white.
struct UiTexture {
    std::string path;
    uint32_t dynamicId = 0;
    const uint8_t* pixels = nullptr;  // width * height * channels bytes, bottom row first
    int width = 0;
    int height = 0;
    int channels = 4;  // 1: coverage only (drawn as white with that alpha), 4: RGBA
    uint32_t version = 0;
    // Optional, `height` entries: the version that last wrote each row. A renderer holding
    // version V re-sends only the rows newer than V; nullptr: the whole texture.
    const uint32_t* rowVersions = nullptr;
};

// A run of triangles with one texture and, optionally, a scissor rectangle in pixels. Everything
// on one interface atlas page shares a texture, so a command ends only at a page or scissor
// change.
struct UiDrawCommand {
    int texture = -1;  // index into UiDrawList::textures; -1: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool scissor = false;
    Rect scissorRect;
};

// What the canvas hands the renderer for one frame: triangles in screen pixels, drawn in command
// order with alpha blending over the finished 3D picture. Every vector is cleared and refilled
// each frame with its capacity kept, so a steady frame allocates nothing.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<UiTexture> textures;
    size_t textureCount = 0;  // textures[0, textureCount) are this frame's; the rest are spare
    int screenWidth = 0;
    int screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        textureCount = 0;
    }
    bool Empty() const { return commands.empty(); }
};

// The slot through which the interface reaches the renderer, one per engine::Context: the canvas
// submits its list once a frame before drawing, the GL backend reads it after the cameras and post
// effects. nullptr: none. The list must stay alive until the next Submit (or Submit(nullptr)).
class RenderOverlay {
public:
    static void Submit(const UiDrawList* list) { Submitted().list = list; }
    static const UiDrawList* Current() { return Submitted().list; }

private:
    struct Slot {
        const UiDrawList* list = nullptr;
    };
    static Slot& Submitted() { return Context::Current().Get<Slot>(); }
};

}  // namespace engine
