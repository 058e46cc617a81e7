/*
 * Draws a user interface list over the current framebuffer in one pass: it uploads the list's
 * vertices and indices to two shared buffers, then issues one indexed draw per non-empty command.
 * Each command's texture index is resolved to a GL texture that is made on first use and cached,
 * by path for image files and by id for pixels that change at run time. Anything without a usable
 * image falls back to a single white pixel. A GL context must be current from construction through
 * destruction.
 */
#include "engine/render/GLOverlay.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GLResources.h"
#include "engine/render/GLShaders.h"
#include "engine/render/UiDrawList.h"

namespace engine::detail {

namespace {

// Rows are taken as tightly packed, hence the unpack alignment of 1: with the default of 4, a
// one-channel row 5 pixels wide would be read as 8 bytes. Only level 0 is filled, so the minifying
// filter must be one without mipmaps. The new texture is left bound.
GLuint MakeTexture(int width, int height, GLenum internalFormat, GLenum format, const void* pixels, bool coverage) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (coverage) {
        // One channel of coverage reads as white with that alpha, so one shader serves all.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }
    return texture;
}

}  // namespace

struct GLOverlay::State {
    struct Dynamic {
        GLuint texture = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };

    explicit State(std::string shaderFolder, std::string root) : shaders(std::move(shaderFolder)), contentRoot(std::move(root)) {}

    ShaderLibrary shaders;
    std::string contentRoot;
    GLuint vao = 0, vertices = 0, indices = 0, white = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    std::unordered_map<std::string, GLuint> files;  // 0: could not be read (reported once)
    std::unordered_map<uint32_t, Dynamic> dynamics;

    // The map entry is created before loading, so a failed path stays cached as 0 and later frames
    // neither read the file nor log again.
    GLuint FileTexture(const std::string& path) {
        if (auto found = files.find(path); found != files.end()) return found->second;
        GLuint& texture = files[path];
        int width = 0, height = 0;
        std::vector<uint8_t> flipped;
        std::string problem;
        if (!LoadImageBottomUp(contentRoot + "/" + path, flipped, width, height, problem)) {
            Log::Error("Interface texture {0} could not be read ({1}); drawing plain colour.", path, problem);
            return texture = 0;
        }
        return texture = MakeTexture(width, height, GL_RGBA8, GL_RGBA, flipped.data(), false);
    }

    // Keeps one texture per dynamicId. A new size needs new storage and a full upload; a new
    // version alone updates the existing texture in place.
    GLuint DynamicTexture(const UiTexture& t) {
        if (!t.pixels || t.width <= 0 || t.height <= 0) return white;
        Dynamic& d = dynamics[t.dynamicId];
        const bool coverage = t.channels == 1;
        if (!d.texture || d.width != t.width || d.height != t.height) {
            if (d.texture) glDeleteTextures(1, &d.texture);
            d.texture = MakeTexture(t.width, t.height, coverage ? GL_R8 : GL_RGBA8, coverage ? GL_RED : GL_RGBA, t.pixels, coverage);
            d.width = t.width;
            d.height = t.height;
            d.version = t.version;
        } else if (d.version != t.version) {
            // Only the band of rows written since this texture's last upload, when the list says
            // which rows those are.
            int first = 0, end = t.height;
            // Finds the smallest band covering every newer row. With stored version 5 and only
            // rows 3 and 7 above it, first is 3 and end is 8, so five rows go up, unchanged ones
            // between included. If no row is newer, first stays at height and end at 0, and the
            // upload is skipped. Without rowVersions the whole image is sent.
            if (t.rowVersions) {
                first = t.height, end = 0;
                for (int row = 0; row < t.height; ++row) {
                    if (t.rowVersions[row] > d.version) {
                        if (row < first) first = row;
                        end = row + 1;
                    }
                }
            }
            if (first < end) {
                const size_t rowBytes = static_cast<size_t>(t.width) * static_cast<size_t>(coverage ? 1 : 4);
                glBindTexture(GL_TEXTURE_2D, d.texture);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, t.width, end - first, coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                                t.pixels + rowBytes * static_cast<size_t>(first));
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            }
            d.version = t.version;
        }
        return d.texture;
    }

    // A non-zero dynamicId takes precedence over the path. The result is a bindable texture even
    // for an index out of range or a file that failed to load.
    GLuint Texture(const UiDrawList& list, int index) {
        if (index < 0 || static_cast<size_t>(index) >= list.textureCount) return white;
        const UiTexture& t = list.textures[static_cast<size_t>(index)];
        if (t.dynamicId != 0) return DynamicTexture(t);
        if (t.path.empty()) return white;
        const GLuint texture = FileTexture(t.path);
        return texture ? texture : white;
    }
};

GLOverlay::GLOverlay(std::string shaderFolder, std::string contentRoot)
    : m_State(std::make_unique<State>(std::move(shaderFolder), std::move(contentRoot))) {
    State& s = *m_State;
    const uint8_t white[4] = {255, 255, 255, 255};
    s.white = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, white, false);
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    // The vertex array object records this index buffer binding, so it must be bound first and
    // unbound before the buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

GLOverlay::~GLOverlay() {
    State& s = *m_State;
    for (const auto& [path, texture] : s.files) {
        if (texture) glDeleteTextures(1, &texture);
    }
    for (const auto& [id, d] : s.dynamics) {
        if (d.texture) glDeleteTextures(1, &d.texture);
    }
    glDeleteTextures(1, &s.white);
    glDeleteBuffers(1, &s.vertices);
    glDeleteBuffers(1, &s.indices);
    glDeleteVertexArrays(1, &s.vao);
}

void GLOverlay::Draw(const UiDrawList& list, int width, int height) {
    if (list.Empty() || width <= 0 || height <= 0) return;
    State& s = *m_State;
    const ShaderProgram& program = s.shaders.Get("Ui");

    // The caller's switches are saved here and put back after the last command.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE),
                    scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);

    glUseProgram(program.Id());
    // A list that gives no screen size is taken to be laid out in target pixels.
    const float screenW = static_cast<float>(list.screenWidth > 0 ? list.screenWidth : width);
    const float screenH = static_cast<float>(list.screenHeight > 0 ? list.screenHeight : height);
    if (const GLint at = program.Find("u_Screen"); at >= 0) glUniform2f(at, screenW, screenH);
    if (const GLint at = program.Find("u_MainTex"); at >= 0) glUniform1i(at, 0);

    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    const size_t vertexBytes = list.vertices.size() * sizeof(UiVertex);
    // Storage grows to twice the need and never shrinks: a list of 3000 bytes allocates 6000, and
    // later lists up to that size reuse it.
    if (vertexBytes > s.vertexCapacity) {
        s.vertexCapacity = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    const size_t indexBytes = list.indices.size() * sizeof(uint32_t);
    if (indexBytes > s.indexCapacity) {
        s.indexCapacity = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices.data());

    glActiveTexture(GL_TEXTURE0);
    // Scissor rectangles are in the list's screen units but glScissor wants target pixels. For a
    // 960-wide list on a 1920-wide target sx is 2, so a width of 100 becomes 200.
    const float sx = static_cast<float>(width) / screenW, sy = static_cast<float>(height) / screenH;
    for (const UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        // Resolving the texture may create or update one, which changes the binding on unit 0, so
        // the bind has to follow it.
        glBindTexture(GL_TEXTURE_2D, s.Texture(list, c.texture));
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor rejects negative sizes, hence the absolute width and height.
            glScissor(static_cast<GLint>(c.scissorRect.XMin() * sx), static_cast<GLint>(c.scissorRect.YMin() * sy),
                      static_cast<GLsizei>(std::abs(c.scissorRect.width) * sx), static_cast<GLsizei>(std::abs(c.scissorRect.height) * sy));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at
        // byte 24. No base vertex is added, so indices count from the start of the whole vertex
        // list.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);

    // Depth test and culling were switched off and blending on, so each needs undoing in one
    // direction only. Scissoring depends on the last command drawn, so it is set either way.
    if (depth) glEnable(GL_DEPTH_TEST);
    if (!blend) glDisable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    glDepthMask(depthMask);
}

}  // namespace engine::detail
