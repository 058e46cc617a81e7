#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Vec3.h"

namespace engine::testing {

// Three unit quads side by side in the plane z = 0, one sub-mesh each: x in [-1.5, -0.5],
// [-0.5, 0.5] and [0.5, 1.5], two triangles per quad. For tests and benchmarks of what a hit's
// sub-mesh decides.
inline std::unique_ptr<Mesh> ThreePanelMesh() {
    auto mesh = std::make_unique<Mesh>("Panels");
    std::vector<Vec3> vertices;
    for (int p = 0; p < 3; ++p) {
        const float x = -1.5f + static_cast<float>(p);
        vertices.insert(vertices.end(), {{x, -0.5f, 0}, {x, 0.5f, 0}, {x + 1, 0.5f, 0}, {x + 1, -0.5f, 0}});
    }
    mesh->SetVertices(std::move(vertices));
    for (uint32_t p = 0; p < 3; ++p) {
        const uint32_t b = p * 4;
        mesh->SetTriangles({b, b + 1, b + 2, b, b + 2, b + 3}, static_cast<int>(p));
    }
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine::testing
