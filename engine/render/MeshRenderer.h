#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of its object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    static void Reflect(Fields<MeshRenderer>& f);

    Mesh* GetDrawnMesh() const override;
};

}  // namespace engine
