/*
 * Checks the meshes the engine hands out: the built-in primitives and those read from glTF files.
 * Geometry is measured with shared helpers: FaceNormal turns three indices into a normal that
 * depends on winding, and CheckShape holds a primitive and its coarser levels to the same
 * expectations. The model tests go through the static Content store, which is initialised on a
 * root folder before loading and shut down afterwards, and they count the error lines caught by
 * the fixture's log. The last two tests call GltfLoader directly, without the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/GltfLoader.h"
#include "engine/content/Primitives.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Holds mesh references the way renderers and colliders do.
class MeshHolder : public Component {
public:
    // The quoted names are the keys the prefab JSON in these tests uses under "fields", so
    // renaming one means changing those literals too.
    static void Reflect(Fields<MeshHolder>& f) {
        f.Field("m_Mesh", &MeshHolder::m_Mesh).Field("m_Meshes", &MeshHolder::m_Meshes);
    }
    Ref<Mesh> m_Mesh;
    std::vector<Ref<Mesh>> m_Meshes;
};

const fs::path kModels = fs::path(RANGE_FIXTURES_DIR) / "content" / "models";

// Binary mode keeps the bytes as stored, which the .glb contents and the cuts at exact lengths
// rely on. A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// i is the position of a triangle's first index in tris, so callers step by 3. The result isn't
// normalised: its length is twice the triangle's area, and zero when the corners lie on one line.
// Corners (0, 2, 0), (0, 2.5, 0), (-0.5, 2, 0) give (0, 0, 0.25); swapping the last two gives (0,
// 0, -0.25).
Vec3 FaceNormal(const Mesh& mesh, const std::vector<uint32_t>& tris, size_t i) {
    const auto& v = mesh.GetVertices();
    return Vec3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
}

// A NaN distance compares false, so a broken coordinate can't pass as near.
bool Near(Vec3 a, Vec3 b, float tolerance = 1e-5f) { return (a - b).Magnitude() < tolerance; }

// ---- primitives -----------------------------------------------------------------------------

struct ShapeCase {
    // CheckShape doesn't read this; the test uses it to fetch the primitive.
    PrimitiveType type;
    int vertices, triangles;  // -1: not fixed by the shape
    Vec3 min, max;
    Vec3 flatNormal;  // zero for solids, which are closed around the origin
};

// Size, normals, UVs, and faces clockwise seen from outside.
void CheckShape(const Mesh& mesh, const ShapeCase& c) {
    const size_t n = mesh.GetVertices().size();
    if (c.vertices >= 0) {
        EXPECT_EQ(n, static_cast<size_t>(c.vertices));
    }
    if (c.triangles >= 0) {
        EXPECT_EQ(mesh.GetTriangleCount(), c.triangles);
    }
    // Fatal, since the loop below indexes normals and UVs by vertex number. A failure here leaves
    // CheckShape but not the test that called it.
    ASSERT_EQ(mesh.GetNormals().size(), n);
    ASSERT_EQ(mesh.GetUVs().size(), n);
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_TRUE(Near(mesh.GetBounds().Min(), c.min)) << mesh.GetBounds().Min().ToString();
    EXPECT_TRUE(Near(mesh.GetBounds().Max(), c.max)) << mesh.GetBounds().Max().ToString();
    for (size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(mesh.GetNormals()[i].Magnitude(), 1.0f, 1e-4f);
        const Vec2 uv = mesh.GetUVs()[i];
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << i;
        if (c.flatNormal != Vec3::Zero()) {
            EXPECT_EQ(mesh.GetNormals()[i], c.flatNormal);
        }
    }
    // Clockwise seen from outside: the left-handed face normal agrees with the corners'
    // normals, and on closed shapes points away from the centre.
    const std::vector<uint32_t> tris = mesh.GetTriangles();
    // Violations are added up as 0 or 1 and reported once, so a mesh with reversed winding doesn't
    // fail once per triangle.
    int wrong = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 face = FaceNormal(mesh, tris, i);
        // Stops before Normalized() below has to divide by a length near zero.
        ASSERT_GT(face.Magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
        // A dot product of 0.5 is an angle of 60 degrees: smooth normals on a coarse round shape
        // may lean that far from the flat face.
        for (size_t k = 0; k < 3; ++k) wrong += Vec3::Dot(face.Normalized(), mesh.GetNormals()[tris[i + k]]) < 0.5f;
        // Works because the solids are convex around the origin. A cube side at x = 0.5 made of
        // two triangles has face (1, 0, 0), so its corners give 0.5; reversed winding gives -0.5.
        if (c.flatNormal == Vec3::Zero()) wrong += Vec3::Dot(face, mesh.GetVertices()[tris[i]]) <= 0.0f;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Primitives, EachShapeHasItsSizeNormalsUVsAndClockwiseOutwardFaces) {
    // The cube's 24 vertices are 6 sides of 4 corners, unshared because each side needs its own
    // normals. The plane's 121 vertices and 200 triangles are an 11 x 11 grid of points with 2
    // triangles in each of its 10 x 10 cells.
    const ShapeCase cases[] = {
        {PrimitiveType::Cube, 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        {PrimitiveType::Plane, 121, 200, {-5, 0, -5}, {5, 0, 5}, Vec3::Up()},
        {PrimitiveType::Quad, 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, Vec3::Back()},
        {PrimitiveType::Sphere, -1, -1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        {PrimitiveType::Cylinder, -1, -1, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
        {PrimitiveType::Capsule, -1, -1, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
    };
    for (const ShapeCase& c : cases) {
        const std::string name(Primitives::Name(c.type));
        SCOPED_TRACE(name);
        PrimitiveType found;
        // Name and Find must be inverses, since references such as builtin/Cube reach a primitive
        // by its name.
        ASSERT_TRUE(Primitives::Find(name, found));
        EXPECT_EQ(found, c.type);
        const Mesh* mesh = Primitives::Get(c.type);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(Primitives::Get(c.type), mesh) << "built once and shared";
        EXPECT_EQ(mesh->GetName(), name);
        CheckShape(*mesh, c);
        // The coarser levels of detail are the same shape.
        for (const Mesh::LevelOfDetail& level : mesh->GetLevelsOfDetail()) {
            ASSERT_TRUE(level.mesh);
            SCOPED_TRACE(level.mesh->GetTriangleCount());
            // Counts are left open because they differ by level, but the bounds are not: a coarser
            // level must still reach the full extents of the shape.
            CheckShape(*level.mesh, {c.type, -1, -1, c.min, c.max, c.flatNormal});
        }
    }
    PrimitiveType unused;
    EXPECT_FALSE(Primitives::Find("cube", unused)) << "names are exact";
}

// How far inside the true surface of a round primitive (radius 0.5) a point lies.
float DepthInside(PrimitiveType type, Vec3 p) {
    switch (type) {
        case PrimitiveType::Sphere: return 0.5f - p.Magnitude();
        case PrimitiveType::Cylinder:
            // Cap facets lie exactly on the surface. Without this, the cap's centre (0, 1, 0)
            // would read as 0.5 deep.
            if (std::fabs(p.y) > 0.999f) return 0.0f;  // on a flat cap
            return 0.5f - std::sqrt(p.x * p.x + p.z * p.z);
        case PrimitiveType::Capsule: {
            // The part of y beyond the straight section, so distance is taken to the nearest point
            // of the core segment. For (0, 0.9, 0) it is 0.4 and the depth 0.1; within the section
            // it is 0 and the capsule measures like a cylinder.
            const float y = p.y - std::clamp(p.y, -0.5f, 0.5f);
            return 0.5f - std::sqrt(p.x * p.x + y * y + p.z * p.z);
        }
        default: return 0.0f;
    }
}

// A renderer trusts each level's stated stray to pick it, so the stray must be what the facets
// really show: the middle of every facet (the middle of a triangle's longest side) lies within it,
// and the worst one comes close to it. Each level is coarser than the one before.
TEST(Primitives, RoundShapesHaveCoarserLevelsWhoseStatedStrayIsTheirFacets) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
        SCOPED_TRACE(std::string(Primitives::Name(type)));
        const Mesh* mesh = Primitives::Get(type);
        const auto& levels = mesh->GetLevelsOfDetail();
        ASSERT_EQ(levels.size(), 3u);
        // Starting from the full mesh and a stray of zero, the first level must already have fewer
        // triangles and a stray above zero.
        int triangles = mesh->GetTriangleCount();
        float error = 0.0f;
        for (const Mesh::LevelOfDetail& level : levels) {
            ASSERT_TRUE(level.mesh);
            const Mesh& coarse = *level.mesh;
            EXPECT_LT(coarse.GetTriangleCount(), triangles);
            EXPECT_GT(level.error, error);
            triangles = coarse.GetTriangleCount();
            error = level.error;
            const auto& v = coarse.GetVertices();
            const std::vector<uint32_t> tris = coarse.GetTriangles();
            float worst = 0.0f;
            for (size_t i = 0; i < tris.size(); i += 3) {
                // Two conditional swaps leave the longest side between a and b. With ab = 3, bc =
                // 4 and ca = 5, the first makes ab 4 and the second makes it 5. They may reverse
                // the winding, which doesn't matter for a midpoint.
                Vec3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
                // Longest side first.
                if ((b - c).SqrMagnitude() > (a - b).SqrMagnitude()) std::swap(a, c);
                if ((a - c).SqrMagnitude() > (a - b).SqrMagnitude()) std::swap(b, c);
                worst = std::max(worst, DepthInside(type, (a + b) * 0.5f));
            }
            EXPECT_LE(worst, level.error + 1e-5f);
            // Keeps the stated stray from being padded: a level claiming 0.01 needs its worst
            // midpoint above 0.009 and, by the line before, no more than 0.01001.
            EXPECT_GT(worst, 0.9f * level.error);
        }
    }
}

// ---- glTF models ----------------------------------------------------------------------------

class MeshContent : public ::testing::Test {
protected:
    // The prefabs name their component type as a string, so it is registered before LoadPrefab
    // runs.
    void SetUp() override { RegisterType<MeshHolder>("MeshHolder"); }
    // GoogleTest runs this after a fatal failure too, so a test that stops early still closes the
    // store. The bad-model test also shuts down by itself, so this can be a second call in a row.
    void TearDown() override { Content::Shutdown(); }
    // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole
    // test body.
    LogCapture log;
};

TEST_F(MeshContent, ModelPrimitivesBecomeSubMeshesMirroredIntoOurFrame) {
    Content::Initialize(std::string(RANGE_FIXTURES_DIR) + "/content");
    // The text and binary forms must yield the same meshes, so one set of checks runs on both.
    for (const char* file : {"models/TwoParts.gltf", "models/TwoParts.glb"}) {
        SCOPED_TRACE(file);
        // Without a #name the reference means the file's first mesh, here Panel.
        const Mesh* panel = Content::LoadAsset<Mesh>(file);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Content::LoadAsset<Mesh>(file), panel) << "read once";
        EXPECT_EQ(panel->GetName(), "Panel");
        // Both primitives share one vertex list: 4 vertices of the first, then 3 of the second.
        ASSERT_EQ(panel->GetVertices().size(), 7u);
        ASSERT_EQ(panel->GetSubMeshCount(), 2);
        EXPECT_EQ(panel->GetSubMeshMaterialNames(), (std::vector<std::string>{"Front", "Back"}));
        // glTF (x, y, z) is ours (-x, y, z); each triangle's last two corners swap.
        EXPECT_EQ(panel->GetVertices()[1], Vec3(-1, 0, 0));
        EXPECT_EQ(panel->GetVertices()[2], Vec3(-1, 1, 0));
        // Mirroring one axis reverses the winding, so without the swap the faces would point the
        // wrong way.
        EXPECT_EQ(panel->GetTriangles(0), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
        // The second primitive's own 0, 1, 2 become 0, 2, 1 by the swap, then move up by the 4
        // vertices before them.
        EXPECT_EQ(panel->GetTriangles(1), (std::vector<uint32_t>{4, 6, 5}));
        EXPECT_TRUE(Near(panel->GetBounds().Min(), {-1, 0, -0.5f}));
        // The file's normals, and the computed ones of the part that has none, agree with the
        // clockwise rule.
        for (int sub = 0; sub < 2; ++sub) {
            const std::vector<uint32_t>& tris = panel->GetTriangles(sub);
            for (size_t i = 0; i < tris.size(); i += 3) {
                EXPECT_TRUE(Near(FaceNormal(*panel, tris, i).Normalized(), panel->GetNormals()[tris[i]]));
            }
        }
        EXPECT_EQ(panel->GetNormals()[0], Vec3(0, 0, 1));
        EXPECT_TRUE(Near(panel->GetNormals()[4], {0, 0, -1}));
        // V runs up: glTF's bottom-left (0, 1) is our (0, 0); no UVs in the file read as zero.
        EXPECT_EQ(panel->GetUVs()[0], Vec2(0, 0));
        // The flip is v = 1 - v, so this corner comes from glTF's (0, 0).
        EXPECT_EQ(panel->GetUVs()[3], Vec2(0, 1));
        EXPECT_EQ(panel->GetUVs()[5], Vec2(0, 0));

        const Mesh* marker = Content::LoadAsset<Mesh>(std::string(file) + "#Marker");
        ASSERT_NE(marker, nullptr);
        EXPECT_NE(marker, panel);
        EXPECT_EQ(marker->GetName(), "Marker");
        EXPECT_EQ(marker->GetVertices(), (std::vector<Vec3>{{0, 2, 0}, {-0.5f, 2, 0}, {0, 2.5f, 0}}));
        EXPECT_EQ(marker->GetTriangles(0), (std::vector<uint32_t>{0, 2, 1}));
        // An empty name still takes a slot, so the list keeps one entry per submesh.
        EXPECT_EQ(marker->GetSubMeshMaterialNames(), (std::vector<std::string>{""}));
        // Two loads of one #Panel reference must agree with each other; they aren't compared with
        // the mesh from the plain path.
        EXPECT_EQ(Content::LoadAsset<Mesh>(std::string(file) + "#Panel"), Content::LoadAsset<Mesh>(std::string(file) + "#Panel"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(MeshContent, FilesReferToBuiltinAndModelMeshesHeldByTheStore) {
    testsupport::ScratchFolder root("mesh-refs");
    // Without options, fs::copy takes the files directly in the folder but not the contents of its
    // subfolders.
    fs::copy(kModels, fs::path(root.Path()) / "models");
    root.Write("prefabs/Holder.json", R"({"kind": "prefab", "root": {"name": "Holder", "components": [
        {"type": "MeshHolder", "fields": {"m_Mesh": {"asset": "builtin/Cube"}, "m_Meshes": [
            {"asset": "builtin/Capsule"}, {"asset": "models/TwoParts.gltf"},
            {"asset": "models/TwoParts.gltf#Marker"}, {"asset": "./models/TwoParts.glb"}]}}]}})");
    Content::Initialize(root.Path());
    GameObject* holder = Content::LoadPrefab("prefabs/Holder.json");
    ASSERT_NE(holder, nullptr);
    const auto* h = holder->GetComponent<MeshHolder>();
    EXPECT_EQ(h->m_Mesh.Get(), Primitives::Get(PrimitiveType::Cube));
    ASSERT_EQ(h->m_Meshes.size(), 4u);
    EXPECT_EQ(h->m_Meshes[0].Get(), Primitives::Get(PrimitiveType::Capsule));
    EXPECT_EQ(h->m_Meshes[1].Get(), Content::LoadAsset("models/TwoParts.gltf"));
    EXPECT_EQ(h->m_Meshes[2].Get()->GetName(), "Marker");
    // The prefab spells this one ./models/TwoParts.glb, so both spellings must lead to one shared
    // mesh.
    EXPECT_EQ(h->m_Meshes[3].Get(), Content::LoadAsset("models/TwoParts.glb"));
    EXPECT_EQ(Content::LoadAsset("builtin/Sphere"), Primitives::Get(PrimitiveType::Sphere));

    // The resource store lists each model file's first mesh, in path order; validation is clean.
    const std::vector<Mesh*> listed = Resources::LoadAll<Mesh>("Models");
    // Two files of two meshes each give 2 entries, not 4, as the Marker meshes stay out.
    // TwoParts.glb sorts before TwoParts.gltf because b comes before t.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], h->m_Meshes[3].Get());
    EXPECT_EQ(listed[1], h->m_Meshes[1].Get());
    EXPECT_EQ(Content::ValidateAll(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);
}

using Edit = std::function<void(nlohmann::json&)>;

// Parsed afresh on each call, so one case's edit doesn't reach the next.
nlohmann::json FixtureJson() { return nlohmann::json::parse(ReadFile(kModels / "TwoParts.gltf")); }

// Looks the accessor up so the cases needn't fix its number. POSITION must still be present:
// nlohmann's operator[] on a const object doesn't handle a missing key.
int PositionAccessor(const nlohmann::json& doc) {
    return doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<int>();
}

TEST_F(MeshContent, BadModelsGiveOneErrorLineNamingTheFileAndNoMesh) {
    struct Case {
        const char* label;
        std::string text;       // the file written as models/Bad.gltf (or .glb); none when empty
        const char* reference;  // what the prefab refers to
        const char* expected;   // part of the one error line
    };
    const auto edited = [](const Edit& edit) {
        nlohmann::json doc = FixtureJson();
        edit(doc);
        return doc.dump();
    };
    const std::string fixture = ReadFile(kModels / "TwoParts.gltf");
    const std::string glb = ReadFile(kModels / "TwoParts.glb");
    // The "no mesh" case also removes nodes and scenes, since nodes refer to meshes by index. In
    // "accessor past its data", 100000 positions of three 4-byte floats would need 1200000 bytes.
    const Case cases[] = {
        {"missing", "", "models/None.gltf", "expected the asset file 'models/None.gltf', found none"},
        {"not glTF", "a barrel, honestly", "models/Bad.gltf", "models/Bad.gltf: $: expected a glTF 2.0 JSON file"},
        {"truncated", fixture.substr(0, fixture.size() / 2), "models/Bad.gltf", "expected a glTF 2.0 JSON file"},
        {"truncated binary", glb.substr(0, glb.size() - 40), "models/Bad.glb", "expected a glTF 2.0 binary file"},
        {"no mesh", edited([](auto& d) { d.erase("meshes"); d.erase("nodes"); d.erase("scenes"); d.erase("scene"); }),
         "models/Bad.gltf", "models/Bad.gltf: $.meshes: expected at least one mesh, found none"},
        {"lines", edited([](auto& d) { d["meshes"][0]["primitives"][1]["mode"] = 1; }), "models/Bad.gltf",
         "$.meshes[0].primitives[1].mode: expected triangles (4), found 1 (lines)"},
        {"no positions", edited([](auto& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }),
         "models/Bad.gltf", "expected a POSITION attribute"},
        {"index out of range",
         edited([](auto& d) {
             // Normals and UVs go first, because their counts would no longer match the shortened
             // positions. With 2 positions left, indices 0 and 1 stay valid and index 2 is the one
             // reported.
             auto& attributes = d["meshes"][0]["primitives"][0]["attributes"];
             attributes.erase("NORMAL");
             attributes.erase("TEXCOORD_0");
             d["accessors"][PositionAccessor(d)]["count"] = 2;
         }),
         "models/Bad.gltf", "expected indices below the vertex count 2, found 2"},
        {"accessor past its data", edited([](auto& d) { d["accessors"][PositionAccessor(d)]["count"] = 100000; }),
         "models/Bad.gltf", "expected 100000 elements of 12 bytes inside its buffer view"},
        {"no such mesh", fixture, "models/Bad.gltf#Lid", "expected a mesh named 'Lid', found 'Panel', 'Marker'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::ScratchFolder root("bad-model");
        const std::string reference = c.reference;
        // Drops the mesh name to get the file to write: models/Bad.gltf#Lid becomes
        // models/Bad.gltf. Without a #, find gives npos and substr keeps the whole string.
        const std::string file = reference.substr(0, reference.find('#'));
        if (!c.text.empty()) root.Write(file, c.text);
        // Two references to the same bad file: still one line.
        root.Write("prefabs/Holder.json", R"({"kind": "prefab", "root": {"name": "Holder", "components": [
            {"type": "MeshHolder", "fields": {"m_Mesh": {"asset": ")" + reference + R"("},
             "m_Meshes": [{"asset": ")" + reference + R"("}]}}]}})");
        Content::Initialize(root.Path());
        // Discards what was logged up to here, so the counts below cover the loading alone.
        log.Clear();
        GameObject* holder = Content::LoadPrefab("prefabs/Holder.json");
        // A bad mesh costs the prefab its reference and nothing more: the object still loads, and
        // the list keeps its slot with null in it.
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetComponent<MeshHolder>()->m_Mesh.Get(), nullptr);
        EXPECT_EQ(holder->GetComponent<MeshHolder>()->m_Meshes.at(0).Get(), nullptr);
        // A missing file is named at each place that refers to it, like any missing asset; a bad
        // one reports itself once.
        ASSERT_EQ(log.Count(LogLevel::Error), c.text.empty() ? 2u : 1u)
            << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, file));
        if (!c.text.empty()) {
            EXPECT_EQ(Content::LoadAsset(reference), nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a failed file is not read again";
        }
        // Closes the store while root still exists and before the next case reuses the same file
        // name.
        Content::Shutdown();
    }
}

TEST_F(MeshContent, ValidationReportsBrokenModelsAndBuiltinNames) {
    testsupport::ScratchFolder root("validate-models");
    // Begins with the four letters that open a binary glTF but ends before the 12-byte header is
    // complete.
    root.Write("models/Broken.glb", "glTF\x02\0\0\0");
    root.Write("prefabs/Holder.json", R"({"kind": "prefab", "root": {"name": "Holder", "components": [
        {"type": "MeshHolder", "fields": {"m_Mesh": {"asset": "builtin/Cone"}}}]}})");
    Content::Initialize(root.Path());
    // One for the model file, which is checked though no prefab refers to it, and one for the
    // unknown built-in name.
    EXPECT_EQ(Content::ValidateAll(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "models/Broken.glb: $: expected a glTF 2.0 binary file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "expected a built-in mesh (Cube, Plane, Quad, Sphere, Cylinder, "
                                              "Capsule), found 'Cone'"));
}

// Cut and scrambled copies of the fixtures either load whole (every index inside the vertices)
// or are refused with a reason; none may crash the loader.
TEST(GltfLoader, DamagedFilesAreRefusedWithoutHarm) {
    testsupport::ScratchFolder root("gltf-fuzz");
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential step that relies on uint32_t wrapping modulo 2^32. The low bits of
    // such a sequence repeat in short cycles, so the new byte below is taken from the top 8.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const char* name : {"TwoParts.glb", "TwoParts.gltf"}) {
        const std::string original = ReadFile(kModels / name);
        const std::string path = (fs::path(root.Path()) / name).string();
        std::vector<std::string> variants;
        // Lengths 0, 13, 26 and so on: the empty file is included, the whole one is not.
        for (size_t length = 0; length < original.size(); length += 13) variants.push_back(original.substr(0, length));
        for (int i = 0; i < 300; ++i) {
            std::string damaged = original;
            // Makes 1 to 4 writes, cycling with i. Since C++17 the right side of an assignment is
            // evaluated first, so each write draws the byte, then its position. A write may land
            // on an earlier one or put back the byte already there.
            for (int k = 0; k < 1 + i % 4; ++k) damaged[next() % damaged.size()] = static_cast<char>(next() >> 24);
            variants.push_back(damaged);
        }
        for (const std::string& bytes : variants) {
            // The temporary stream closes at the end of this statement, so the bytes are written
            // out before Load opens the file. Opening it also clears the previous variant.
            std::ofstream(path, std::ios::binary) << bytes;
            // New for each variant, so a reason left by an earlier refusal can't satisfy the check
            // below.
            GltfLoader::Problem problem;
            const std::unique_ptr<Mesh> mesh = GltfLoader::Load(path, {}, problem);
            if (!mesh) {
                EXPECT_FALSE(problem.what.empty());
                continue;
            }
            for (uint32_t index : mesh->GetTriangles()) ASSERT_LT(index, mesh->GetVertices().size());
            ASSERT_EQ(mesh->GetNormals().size(), mesh->GetVertices().size());
            ASSERT_EQ(mesh->GetUVs().size(), mesh->GetVertices().size());
        }
    }
}

TEST(GltfLoader, TheGamesBarrelIsABodyAndALidStandingOnTheFloor) {
    GltfLoader::Problem problem;
    // Climbs two folders from the fixtures to reach the game's own content, so a change to that
    // model can fail this test.
    const auto barrel = GltfLoader::Load((fs::path(RANGE_FIXTURES_DIR) / ".." / ".." / "content" / "models" / "Barrel.gltf").string(), {}, problem);
    ASSERT_NE(barrel, nullptr) << problem.where << ": " << problem.what;
    EXPECT_EQ(barrel->GetSubMeshMaterialNames(), (std::vector<std::string>{"Body", "Lid"}));
    const Bounds b = barrel->GetBounds();
    EXPECT_NEAR(b.Min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 0.9f, 1e-5f);
    EXPECT_NEAR(b.Size().x, 0.6f, 0.01f);
    EXPECT_NEAR(b.Size().z, 0.6f, 0.01f);
    // Faces point outwards: away from the barrel's axis, or up and down on the lid and the base.
    const std::vector<uint32_t> tris = barrel->GetTriangles();
    int inward = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 face = FaceNormal(*barrel, tris, i);
        // The sum of the corners is three times the centroid. For the direction from the axis the
        // factor doesn't matter; for the height it is divided out below.
        const Vec3 p = barrel->GetVertices()[tris[i]] + barrel->GetVertices()[tris[i + 1]] + barrel->GetVertices()[tris[i + 2]];
        // A face tilted less than about 26 degrees from horizontal counts as lid or base and must
        // point away from mid-height, 0.45. At y = 0.9, p.y is 2.7 and away is +0.45; at y = 0 it
        // is -0.45.
        const Vec3 away = std::fabs(face.y) > 0.9f * face.Magnitude() ? Vec3(0, p.y / 3 - 0.45f, 0) : Vec3(p.x, 0, p.z);
        // A triangle without area gives a zero dot product and is counted too.
        inward += Vec3::Dot(face, away) <= 0.0f;
    }
    EXPECT_EQ(inward, 0);
}

}  // namespace
}  // namespace engine
