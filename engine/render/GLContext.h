#pragma once

#include <memory>
#include <string>

#include "engine/render/PresentInfo.h"

namespace engine {
struct RenderConfig;
}

namespace engine::detail {

// An OpenGL context and the surface it presents to: an SDL window, or nothing at all (EGL with
// no surface; every picture lives in the renderer's framebuffer).
class GLContext {
public:
    virtual ~GLContext() = default;

    // nullptr, with an error line, when no OpenGL 3.3 core (or OpenGL ES 3.0) context can be made.
    static std::unique_ptr<GLContext> CreateWindow(const RenderConfig& config);
    static std::unique_ptr<GLContext> CreateOffscreen();

    // The size of the drawable surface in pixels; false when there is none (offscreen).
    virtual bool DrawableSize(int& width, int& height) = 0;
    // Shows the default framebuffer (windows only).
    virtual void Present() = 0;
    virtual PresentInfo Presentation() const { return {}; }
};

}  // namespace engine::detail
