#include "engine/content/Primitives.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Mesh.h"

namespace engine {

namespace {

constexpr float kRadius = 0.5f;
constexpr int kSegments = 24;       // around the Y axis
constexpr int kSphereRings = 16;    // pole to pole
constexpr int kCapsuleRings = 8;    // per half sphere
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
        const uint32_t row = kSegments + 1;  // the seam column is doubled for its two U values
        for (const ProfilePoint& p : profile) {
            for (int i = 0; i <= kSegments; ++i) {
                const float u = static_cast<float>(i) / kSegments;
                const Vec3 out = Around(u);
                Vertex({out.x * p.radius, p.y, out.z * p.radius},
                       Vec3(out.x * p.normalOut, p.normalUp, out.z * p.normalOut).Normalized(), {u, p.v});
            }
        }
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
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
        for (int i = 0; i <= kSegments; ++i) {
            const Vec3 out = Around(static_cast<float>(i) / kSegments);
            Vertex({out.x * kRadius, y, out.z * kRadius}, normal, {0.5f + out.x * 0.5f, 0.5f + vSign * out.z * 0.5f});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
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

std::unique_ptr<Mesh> MakeSphere() {
    Builder b;
    std::vector<Builder::ProfilePoint> profile;
    for (int k = 0; k <= kSphereRings; ++k) {
        const float v = static_cast<float>(k) / kSphereRings;
        profile.push_back(SphereRing((v - 0.5f) * Mathf::PI, 0.0f, v));
    }
    b.Lathe(profile);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MakeCapsule() {
    Builder b;
    std::vector<Builder::ProfilePoint> profile;
    const float halfTube = 0.5f;  // height 2 = tube 1 + two radii
    for (int k = 0; k <= kCapsuleRings; ++k) {  // lower half, pole to equator
        const float lat = (static_cast<float>(k) / kCapsuleRings - 1.0f) * 0.5f * Mathf::PI;
        const float y = std::sin(lat) * kRadius - halfTube;
        profile.push_back(SphereRing(lat, -halfTube, (y + 1.0f) * 0.5f));
    }
    for (int k = 0; k <= kCapsuleRings; ++k) {  // upper half, equator to pole
        const float lat = static_cast<float>(k) / kCapsuleRings * 0.5f * Mathf::PI;
        const float y = std::sin(lat) * kRadius + halfTube;
        profile.push_back(SphereRing(lat, halfTube, (y + 1.0f) * 0.5f));
    }
    b.Lathe(profile);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> MakeCylinder() {
    Builder b;
    b.Lathe({{kRadius, -1.0f, 1.0f, 0.0f, 0.0f}, {kRadius, 1.0f, 1.0f, 0.0f, 1.0f}});
    b.Cap(1.0f, true);
    b.Cap(-1.0f, false);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Sphere: return MakeSphere();
        case PrimitiveType::Capsule: return MakeCapsule();
        case PrimitiveType::Cylinder: return MakeCylinder();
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

}  // namespace

Mesh* Primitives::Get(PrimitiveType type) {
    // Built on first use and kept to the end of the run; the registry outlives them, since it
    // was created before the first mesh registered itself.
    static std::array<std::unique_ptr<Mesh>, kNames.size()> meshes;
    const auto index = static_cast<size_t>(type);
    if (index >= meshes.size()) return nullptr;
    if (!meshes[index]) meshes[index] = Make(type);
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
