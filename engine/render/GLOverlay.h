#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
struct UiDrawList;
}

namespace engine::detail {

// Draws a UiDrawList over whatever the bound framebuffer holds: alpha blending, no depth, one
// draw per command. Content PNGs are read once (stb_image) and kept; dynamic textures (the
// interface atlas pages) are uploaded again when their version changes, only the rows written
// since the last upload when the list names them. Needs a current GL context for its whole life.
class GLOverlay {
public:
    // `shaderFolder` holds Ui.vert / Ui.frag; `contentRoot` is where texture paths start.
    GLOverlay(std::string shaderFolder, std::string contentRoot);
    ~GLOverlay();
    GLOverlay(const GLOverlay&) = delete;
    GLOverlay& operator=(const GLOverlay&) = delete;

    // Draws into a target of `width` x `height` pixels; the list's screen size maps onto it.
    void Draw(const UiDrawList& list, int width, int height);

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace engine::detail
