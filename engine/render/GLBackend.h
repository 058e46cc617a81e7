#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {
struct RenderConfig;
}

namespace engine::detail {

// The OpenGL backend for a window or an offscreen target; nullptr, with an error line, when no
// context can be made.
std::unique_ptr<RenderBackend> CreateGLBackend(const RenderConfig& config);

}  // namespace engine::detail
