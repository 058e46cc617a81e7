/*
 * Makes GL copies of content on first request and keeps them until the owning cache is destroyed.
 * Textures are keyed by path, and a failed load is remembered as 0. Meshes are keyed by instance
 * id and compared by version on each request, so a changed mesh refills the GL objects it already
 * has. Both caches call GL when they look something up and when they are destroyed, so the context
 * must still be current at both times. The instance buffer belongs to the caller and is only
 * pointed at here.
 */
#include "engine/render/GLResources.h"

#include <cstring>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/core/Mesh.h"
#include "engine/render/GLShaders.h"
#include "engine/render/ImageFile.h"

namespace engine::detail {

TextureCache::TextureCache(std::string root) : m_Root(std::move(root)) {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_White);
    glBindTexture(GL_TEXTURE_2D, m_White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps and this texture has only its base level, so
    // without this line it would be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (const auto& [path, texture] : m_Textures) {
        if (texture) glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &m_White);
}

// The key is the path as written, not its normalized form, so two spellings of one file would each
// get a texture. A first load leaves the new texture bound on the active unit, while a cached one
// touches no GL state.
GLuint TextureCache::Get(const std::string& path) {
    if (path.empty()) return 0;
    const auto found = m_Textures.find(path);
    if (found != m_Textures.end()) return found->second;
    // The entry is made before loading, so an early return leaves 0 in the map and the next call
    // neither reads the file nor logs again.
    GLuint& texture = m_Textures[path];
    int width = 0;
    int height = 0;
    std::vector<uint8_t> flipped;
    std::string problem;
    std::string normalized;
    if (!ContentPath::Normalize(path, normalized, problem)) {
        Log::Error("Texture refused: {0}; drawing without it.", problem);
        return texture = 0;
    }
    if (!LoadImageBottomUp(m_Root + "/" + normalized, flipped, width, height, problem)) {
        Log::Error("Texture {0} could not be read ({1}); drawing without it.", path, problem);
        return texture = 0;
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// A mat4 attribute fills four consecutive slots of 16 bytes each: at byteOffset 128 the columns
// start at bytes 128, 144, 160 and 176. GL records the buffer bound to GL_ARRAY_BUFFER at the time
// of the call.
void PointInstanceMatrices(size_t byteOffset) {
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(byteOffset + column * 4 * sizeof(float)));
    }
}

MeshCache::~MeshCache() {
    for (auto& [id, gpu] : m_Meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but a new version of the mesh rewrites what it refers to.
const GpuMesh& MeshCache::Get(const Mesh& mesh) {
    auto found = m_Meshes.find(mesh.GetInstanceID());
    if (found != m_Meshes.end() && found->second.version == mesh.GetVersion()) return found->second;
    GpuMesh& gpu = found != m_Meshes.end() ? found->second : m_Meshes[mesh.GetInstanceID()];
    Upload(mesh, gpu);
    return gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    gpu.version = mesh.GetVersion();
    const auto& positions = mesh.GetVertices();
    const size_t n = positions.size();
    // Missing normals or UVs read as zero rather than past the end.
    std::vector<float> data(n * 8, 0.0f);
    const auto& normals = mesh.GetNormals();
    const auto& uvs = mesh.GetUVs();
    for (size_t i = 0; i < n; ++i) {
        // Eight floats per vertex: position at 0, normal at 3, UV at 6. Vertex 2 starts at float
        // 16. The stride and offsets given to GL below must match.
        float* v = &data[i * 8];
        v[0] = positions[i].x;
        v[1] = positions[i].y;
        v[2] = positions[i].z;
        if (i < normals.size()) {
            v[3] = normals[i].x;
            v[4] = normals[i].y;
            v[5] = normals[i].z;
        }
        if (i < uvs.size()) {
            v[6] = uvs[i].x;
            v[7] = uvs[i].y;
        }
    }
    std::vector<uint32_t> indices;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        // Sub-meshes of 6 and 3 indices give the ranges {0, 6} and {6, 3}.
        gpu.subMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size())});
        // An index beyond the last vertex becomes 0 instead of being dropped, so the count stored
        // in the range still holds.
        for (uint32_t index : triangles) indices.push_back(index < n ? index : 0);
    }
    // The vertex array must be bound first, because it records the attribute pointers and the
    // index buffer set below.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUVSlot);
    glVertexAttribPointer(kUVSlot, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Switching buffers here does not disturb the position, normal and UV slots, which already
    // recorded the vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModelSlot + column);
        // Divisor 1 advances the matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(kModelSlot + column, 1);
    }
    PointInstanceMatrices(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine::detail
