#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Mesh;

// Reads one mesh of a glTF 2.0 model (.gltf with its buffers, or .glb) into a Mesh: every
// primitive of the mesh becomes a sub-mesh, in order, and the primitive's material name is
// recorded as that sub-mesh's material slot name. Positions, normals (computed per primitive when
// the file has none) and the first UV set are read; indices may be 8, 16 or 32 bits or absent.
// Only triangle lists are taken. Node transforms are ignored: the mesh is read as authored, though
// the node hierarchy must be well formed (indices in range, each node under one parent, no cycle).
// Skinning and morph attributes are ignored for now.
//
// glTF is right-handed (+Y up, a model faces +Z); ours is left-handed. The loader mirrors X
// (x -> -x on positions and normals), which keeps up and forward, and swaps the last two corners
// of each triangle so that faces stay front-facing under Mesh's clockwise rule. UVs are flipped
// vertically (v -> 1 - v) since glTF's V runs down a texture and ours runs up.
class GltfLoader {
public:
    struct Problem {
        std::string where = "$";  // a JSON path into the model, e.g. "$.meshes[0].primitives[1]"
        std::string what;         // "expected ..., found ..."
    };

    // `meshName` empty: the first mesh. nullptr and a filled `problem` when the file cannot be
    // used; nothing is logged here.
    static std::unique_ptr<Mesh> Load(const std::string& file, std::string_view meshName, Problem& problem);
    // Reads every mesh of the file as Load would (validation: a mesh no file names yet is still
    // checked). False and a filled `problem` at the first structural error.
    static bool Check(const std::string& file, Problem& problem);
};

}  // namespace engine
