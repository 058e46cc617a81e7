#pragma once

#include <string_view>

namespace engine {

class Mesh;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// The built-in meshes, made by code on first use in each engine::Context and shared within it
// until the context ends. Content files name them {"asset": "builtin/Cube"}.
//   Cube      1 x 1 x 1, centred; 24 vertices, four per face, so each face has its own normal
//   Plane     10 x 10 in XZ at y = 0, facing +Y; a grid of 10 x 10 quads
//   Quad      1 x 1 in XY at z = 0, facing -Z (seen by a camera at -Z looking along +Z)
//   Sphere    radius 0.5, centred; 24 segments around Y, 16 from pole to pole
//   Cylinder  height 2 (y from -1 to 1), radius 0.5, with flat caps
//   Capsule   height 2 overall, radius 0.5: two half spheres joined by a tube of length 1
// All carry normals and UVs and follow Mesh's winding rule (clockwise seen from outside). On the
// round shapes U runs once around Y starting at +Z and V from bottom to top. The round shapes also
// carry three coarser levels of detail each (down to 8 segments), for renderers to draw from afar.
class Primitives {
public:
    static Mesh* Get(PrimitiveType type);

    // The content path prefix of the built-in meshes.
    static constexpr std::string_view Folder = "builtin/";
    // The type named "Cube", "Plane", ... (exact case); false for any other name.
    static bool Find(std::string_view name, PrimitiveType& out);
    static std::string_view Name(PrimitiveType type);
    // "Cube, Plane, Quad, Sphere, Cylinder, Capsule", for error lines.
    static std::string_view NameList();
};

}  // namespace engine
