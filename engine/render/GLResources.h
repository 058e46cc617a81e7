#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ImageFile.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

// Textures by path under the content root, read on first use (LoadImageBottomUp,
// engine/render/ImageFile.h). A file that cannot be read logs one error line and reads as none (0)
// from then on.
class TextureCache {
public:
    explicit TextureCache(std::string root);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::string& path);
    // A 1x1 white texture, bound where a program samples a texture the material does not give.
    GLuint White() const { return m_White; }

private:
    std::string m_Root;
    std::unordered_map<std::string, GLuint> m_Textures;
    GLuint m_White = 0;
};

// A mesh in GL buffers: positions, normals and UVs in one vertex buffer, every sub-mesh's indices
// one after the other in one index buffer.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    uint32_t version = 0;
    struct Range {
        uint32_t offset;  // in indices
        uint32_t count;
    };
    std::vector<Range> subMeshes;
};

// GL copies of meshes by instance id, uploaded on first use and again when the mesh changes.
// Every vertex array also takes the per-instance model matrices from `instanceBuffer` (slots 4-7).
class MeshCache {
public:
    explicit MeshCache(GLuint instanceBuffer) : m_InstanceBuffer(instanceBuffer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const Mesh& mesh);

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);

    GLuint m_InstanceBuffer;
    std::unordered_map<int, GpuMesh> m_Meshes;
};

// Points the model-matrix slots of the bound vertex array at `byteOffset` in the bound buffer.
void PointInstanceMatrices(size_t byteOffset);

}  // namespace engine::detail
