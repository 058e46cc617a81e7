#pragma once

#include <string_view>

namespace engine {

// What the renderer puts before every shader source file it compiles: the version line of the
// context's profile (desktop GL 3.3 core, or GL ES 3.0 with its default precisions). Kept apart
// from the GL code so that content validation compiles exactly what the renderer would.
struct ShaderSource {
    static constexpr std::string_view kDesktopHeader = "#version 330 core\n";
    static constexpr std::string_view kEsHeader =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
};

}  // namespace engine
