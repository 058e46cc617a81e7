// The glTF loader: one input is one model file (a .glb when it starts with the binary header,
// else a .gltf), read as a mesh asset through the content store.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Mesh.h"
#include "engine/core/Context.h"
#include "fuzz/FuzzSupport.h"

namespace {

const fuzzsupport::ScratchContent& Root() {
    static const fuzzsupport::ScratchContent root("gltf", {});
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    Root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const std::string path = binary ? "models/FuzzInput.glb" : "models/FuzzInput.gltf";
    Root().Write(path, data, size);
    const engine::Context context;
    engine::Content::Initialize(Root().Root());
    if (const auto* mesh = engine::Content::LoadAsset<engine::Mesh>(path)) {
        // What the renderer and the mesh collider read.
        volatile int triangles = 0;
        for (int i = 0; i < mesh->GetSubMeshCount(); ++i) triangles = triangles + mesh->GetTriangleCount(i);
        (void)mesh->GetBounds();
    }
    // A named mesh goes through the same file by another path.
    engine::Content::LoadAsset(path + "#Cube");
    return 0;
}
