#include "engine/content/Primitives.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Mathf.h"
#include "engine/core/Mesh.h"

namespace engine {

namespace {

constexpr float kRadius = 0.5f;
constexpr int kSegments = 24;       // around the Y axis
constexpr int kSphereRings = 16;    // pole to pole
constexpr int kCapsuleRings = 8;    // per half sphere
// The round shapes' coarser levels of detail: segments around Y, and rings (pole to pole on the
// sphere, per half sphere on the capsule).
struct Coarser {
    int segments;
    int rings;
};
constexpr std::array<Coarser, 3> kSphereLevels{{{16, 12}, {12, 8}, {8, 6}}};
constexpr std::array<Coarser, 3> kCapsuleLevels{{{16, 6}, {12, 4}, {8, 3}}};
constexpr std::array<int, 3> kCylinderLevels{16, 12, 8};
constexpr float kTau = 2.0f * Mathf::PI;

struct Names {
    PrimitiveType type;
    std::string_view name;
};
constexpr std::array<Names, 6> kNames{{{PrimitiveType::Cube, "Cube"},
                                       {PrimitiveType::Plane, "Plane"},
                                       {PrimitiveType::Quad, "Quad"},
                                       {PrimitiveType::Sphere, "Sphere"},
                                       {PrimitiveType::Cylinder, "Cylinder"},
                                       {PrimitiveType::Capsule, "Capsule"}}};

// Collects vertices and one index list, then hands them to a Mesh.
class Builder {
public:
    explicit Builder(int segments = kSegments) : m_Segments(segments) {}

    uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
        m_Positions.push_back(position);
        m_Normals.push_back(normal);
        m_UVs.push_back(uv);
        return static_cast<uint32_t>(m_Positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) { m_Indices.insert(m_Indices.end(), {a, b, c}); }

    // Corners as seen from the front: bottom-left, top-left, top-right, bottom-right.
    void Quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
        Triangle(bl, tl, tr);
        Triangle(bl, tr, br);
    }

    // A flat grid of cells x cells quads, `size` wide, centred on `centre`, facing `normal`.
    // `right` is the direction that looks rightwards from the front; up follows from the two.
    void Grid(Vec3 centre, Vec3 normal, Vec3 right, float size, int cells) {
        // Seen from the front (looking along -normal), Cross(up, right) = normal in our frame.
        const Vec3 up = Vec3::Cross(right, normal);
        const uint32_t first = static_cast<uint32_t>(m_Positions.size());
        const int row = cells + 1;
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(cells);
                const float t = static_cast<float>(j) / static_cast<float>(cells);
                Vertex(centre + right * ((s - 0.5f) * size) + up * ((t - 0.5f) * size), normal, {s, t});
            }
        }
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                const uint32_t bl = first + static_cast<uint32_t>(j * row + i);
                Quad(bl, bl + static_cast<uint32_t>(row), bl + static_cast<uint32_t>(row) + 1, bl + 1);
            }
        }
    }

    // A surface of revolution around Y. Each profile point gives a ring: its radius, height,
    // the normal's outward and upward parts, and V. Rings run from bottom to top; a ring of
    // radius 0 is a pole and gets no degenerate triangles.
    struct ProfilePoint {
        float radius, y, normalOut, normalUp, v;
    };
    void Lathe(const std::vector<ProfilePoint>& profile) {
        const uint32_t first = static_cast<uint32_t>(m_Positions.size());
        const uint32_t row = static_cast<uint32_t>(m_Segments) + 1;  // the seam column is doubled for its two U values
        for (const ProfilePoint& p : profile) {
            for (int i = 0; i <= m_Segments; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(m_Segments);
                const Vec3 out = Around(u);
                Vertex({out.x * p.radius, p.y, out.z * p.radius},
                       Vec3(out.x * p.normalOut, p.normalUp, out.z * p.normalOut).Normalized(), {u, p.v});
            }
        }
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            for (uint32_t i = 0; i < static_cast<uint32_t>(m_Segments); ++i) {
                const uint32_t bl = first + static_cast<uint32_t>(k) * row + i;
                const uint32_t br = bl + 1, tl = bl + row, tr = tl + 1;
                if (profile[k + 1].radius > 0.0f) Triangle(bl, tl, tr);
                if (profile[k].radius > 0.0f) Triangle(bl, tr, br);
            }
        }
    }

    // A flat disc at height y facing straight up or down (a cylinder's cap).
    void Cap(float y, bool facingUp) {
        const Vec3 normal = facingUp ? Vec3::Up() : Vec3::Down();
        const float vSign = facingUp ? 1.0f : -1.0f;  // seen from below, +Z points down the texture
        const uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        for (int i = 0; i <= m_Segments; ++i) {
            const Vec3 out = Around(static_cast<float>(i) / static_cast<float>(m_Segments));
            Vertex({out.x * kRadius, y, out.z * kRadius}, normal, {0.5f + out.x * 0.5f, 0.5f + vSign * out.z * 0.5f});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(m_Segments); ++i) {
            // Around() turns anticlockwise seen from above and clockwise seen from below.
            if (facingUp) Triangle(centre, centre + 2 + i, centre + 1 + i);
            else Triangle(centre, centre + 1 + i, centre + 2 + i);
        }
    }

    std::unique_ptr<Mesh> Finish(std::string_view name) {
        auto mesh = std::make_unique<Mesh>(std::string(name));
        mesh->SetVertices(std::move(m_Positions));
        mesh->SetNormals(std::move(m_Normals));
        mesh->SetUVs(std::move(m_UVs));
        mesh->SetTriangles(std::move(m_Indices), 0);
        return mesh;
    }

private:
    // The outward direction at U around Y: U = 0 at +Z, increasing towards -X, which is to the
    // right for a viewer outside the shape at that point.
    static Vec3 Around(float u) {
        const float a = u * kTau;
        return {-std::sin(a), 0.0f, std::cos(a)};
    }

    int m_Segments;
    std::vector<Vec3> m_Positions;
    std::vector<Vec3> m_Normals;
    std::vector<Vec2> m_UVs;
    std::vector<uint32_t> m_Indices;
};

// A ring of a sphere of radius 0.5 at latitude `lat` (radians, -pi/2 at the bottom), raised by yShift.
Builder::ProfilePoint SphereRing(float lat, float yShift, float v) {
    const float c = std::cos(lat), s = std::sin(lat);
    // The poles get an exact zero radius, so they are recognised as poles.
    const float radius = std::fabs(c) < 1e-6f ? 0.0f : c * kRadius;
    return {radius, s * kRadius + yShift, c, s, v};
}

std::unique_ptr<Mesh> MakeCube() {
    Builder b;
    const Vec3 normals[6] = {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
    const Vec3 rights[6] = {Vec3::Forward(), Vec3::Back(), Vec3::Right(), Vec3::Right(), Vec3::Left(), Vec3::Right()};
    for (int f = 0; f < 6; ++f) b.Grid(normals[f] * 0.5f, normals[f], rights[f], 1.0f, 1);
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> MakeSphere(int segments, int rings) {
    Builder b(segments);
    std::vector<Builder::ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        const float v = static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back(SphereRing((v - 0.5f) * Mathf::PI, 0.0f, v));
    }
    b.Lathe(profile);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MakeCapsule(int segments, int ringsPerHalf) {
    Builder b(segments);
    std::vector<Builder::ProfilePoint> profile;
    const float halfTube = 0.5f;  // height 2 = tube 1 + two radii
    const float rings = static_cast<float>(ringsPerHalf);
    for (int k = 0; k <= ringsPerHalf; ++k) {  // lower half, pole to equator
        const float lat = (static_cast<float>(k) / rings - 1.0f) * 0.5f * Mathf::PI;
        const float y = std::sin(lat) * kRadius - halfTube;
        profile.push_back(SphereRing(lat, -halfTube, (y + 1.0f) * 0.5f));
    }
    for (int k = 0; k <= ringsPerHalf; ++k) {  // upper half, equator to pole
        const float lat = static_cast<float>(k) / rings * 0.5f * Mathf::PI;
        const float y = std::sin(lat) * kRadius + halfTube;
        profile.push_back(SphereRing(lat, halfTube, (y + 1.0f) * 0.5f));
    }
    b.Lathe(profile);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> MakeCylinder(int segments) {
    Builder b(segments);
    b.Lathe({{kRadius, -1.0f, 1.0f, 0.0f, 0.0f}, {kRadius, 1.0f, 1.0f, 0.0f, 1.0f}});
    b.Cap(1.0f, true);
    b.Cap(-1.0f, false);
    return b.Finish("Cylinder");
}

// How far a round shape's facets stray inside its true surface: the middle of a facet spanning
// one segment around Y and a latitude step (0 for a straight side) lies this far from it.
float FacetError(int segments, float latitudeStep) {
    return kRadius * (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)) * std::cos(0.5f * latitudeStep));
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Sphere: return MakeSphere(kSegments, kSphereRings);
        case PrimitiveType::Capsule: return MakeCapsule(kSegments, kCapsuleRings);
        case PrimitiveType::Cylinder: return MakeCylinder(kSegments);
        case PrimitiveType::Cube: return MakeCube();
        case PrimitiveType::Plane:
            b.Grid(Vec3::Zero(), Vec3::Up(), Vec3::Right(), 10.0f, 10);
            return b.Finish("Plane");
        case PrimitiveType::Quad:
            b.Grid(Vec3::Zero(), Vec3::Back(), Vec3::Right(), 1.0f, 1);
            return b.Finish("Quad");
    }
    return b.Finish("Empty");
}

// The coarser levels of a round shape, finest first, with their facet errors; none for the flat ones.
std::vector<std::pair<std::unique_ptr<Mesh>, float>> MakeCoarser(PrimitiveType type) {
    std::vector<std::pair<std::unique_ptr<Mesh>, float>> levels;
    switch (type) {
        case PrimitiveType::Sphere:
            for (const Coarser& c : kSphereLevels) {
                levels.emplace_back(MakeSphere(c.segments, c.rings),
                                    FacetError(c.segments, Mathf::PI / static_cast<float>(c.rings)));
            }
            break;
        case PrimitiveType::Capsule:
            for (const Coarser& c : kCapsuleLevels) {
                levels.emplace_back(MakeCapsule(c.segments, c.rings),
                                    FacetError(c.segments, 0.5f * Mathf::PI / static_cast<float>(c.rings)));
            }
            break;
        case PrimitiveType::Cylinder:
            for (int segments : kCylinderLevels) levels.emplace_back(MakeCylinder(segments), FacetError(segments, 0.0f));
            break;
        default: break;
    }
    return levels;
}

// The built-in meshes of one engine::Context: meshes are objects, and a context's objects are its
// own. The context's object table outlives them.
struct BuiltIn {
    std::array<std::unique_ptr<Mesh>, kNames.size()> meshes;
    std::array<std::vector<std::unique_ptr<Mesh>>, kNames.size()> coarser;
};

}  // namespace

Mesh* Primitives::Get(PrimitiveType type) {
    auto& [meshes, coarser] = Context::Current().Get<BuiltIn>();
    const auto index = static_cast<size_t>(type);
    if (index >= meshes.size()) return nullptr;
    if (!meshes[index]) {
        meshes[index] = Make(type);
        std::vector<Mesh::LevelOfDetail> levels;
        for (auto& [mesh, error] : MakeCoarser(type)) {
            levels.push_back({mesh.get(), error});
            coarser[index].push_back(std::move(mesh));
        }
        meshes[index]->SetLevelsOfDetail(std::move(levels));
    }
    return meshes[index].get();
}

bool Primitives::Find(std::string_view name, PrimitiveType& out) {
    for (const Names& n : kNames) {
        if (n.name == name) {
            out = n.type;
            return true;
        }
    }
    return false;
}

std::string_view Primitives::Name(PrimitiveType type) {
    for (const Names& n : kNames) {
        if (n.type == type) return n.name;
    }
    return {};
}

std::string_view Primitives::NameList() { return "Cube, Plane, Quad, Sphere, Cylinder, Capsule"; }

}  // namespace engine
