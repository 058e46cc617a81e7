/*
 * Checks that GltfLoader refuses a structurally broken model and names the JSON path at fault.
 * Each row edits a fresh copy of a sound fixture, and the result is written to disk and given
 * first to Check, which covers the whole file, and then to Load, which may still succeed if the
 * first mesh isn't touched. A second test runs Check on the unedited fixtures, which shows that
 * the refusals come from the edits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/GltfLoader.h"
#include "engine/core/Mesh.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// TwoParts.gltf: mesh 0 "Panel" (accessors 0-3, then 4), mesh 1 "Marker" (accessors 5-7 in buffer
// views 5-7), nodes 0 and 1 holding them, one scene listing both; one buffer of 256 bytes.
json Fixture() {
    // Read again for every row, so edits never add up. If the file can't be opened the text is
    // empty and parse throws, which fails the test at once.
    std::ifstream in(fs::path(RANGE_FIXTURES_DIR) / "content" / "models" / "TwoParts.gltf");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// where must match the reported path exactly, while what only has to occur somewhere in the
// message.
struct StructureCase {
    const char* label;
    std::function<void(json&)> edit;
    const char* where;
    const char* what;        // part of the problem
    bool firstMeshLoads;     // the fault lies beyond what loading the first mesh reads
};

// Each structural fault of a model file is refused with the JSON path that holds it, by the
// whole-file check validation runs and, where the first mesh or the nodes hold it, by Load too.
TEST(GltfStructure, EachFaultIsRefusedNamingItsJsonPath) {
    // The numbers follow from the fixture. Accessor 5 has 12-byte elements in a view of 36 bytes,
    // room for 3, so a count of 4 needs 48. Accessor 42 is refused because only 0 to 7 exist.
    const StructureCase cases[] = {
        {"accessor index out of range", [](json& d) { d["meshes"][1]["primitives"][0]["attributes"]["NORMAL"] = 42; },
         "$.meshes[1].primitives[0].attributes.NORMAL", "expected an accessor index below 8, found 42", true},
        {"buffer view beyond its buffer", [](json& d) { d["bufferViews"][3]["byteLength"] = 400; },
         "$.bufferViews[3]", "inside its buffer of 256 bytes", false},
        {"count times stride beyond the view", [](json& d) { d["accessors"][5]["count"] = 4; },
         "$.accessors[5]", "expected 4 elements of 12 bytes inside its buffer view of 36 bytes", true},
        {"stride below one element", [](json& d) { d["bufferViews"][4]["byteStride"] = 4; },
         "$.bufferViews[4].byteStride", "expected a stride of at least the 12 bytes of one element, found 4", false},
        {"index beyond the vertices",
         [](json& d) {
             // Positions and normals shrink together; with only one changed, their mismatch would
             // be a fault of its own. Index 2 is then one past the last of two vertices.
             d["accessors"][5]["count"] = 2;
             d["accessors"][6]["count"] = 2;
         },
         "$.accessors[7]", "expected indices below the vertex count 2, found 2", true},
        {"no positions", [](json& d) { d["meshes"][1]["primitives"][0]["attributes"].erase("POSITION"); },
         "$.meshes[1].primitives[0].attributes", "expected a POSITION attribute, found none", true},
        {"positions not floats", [](json& d) { d["accessors"][4]["componentType"] = 5123; },
         "$.accessors[4]", "expected three floats per position", false},
        {"fewer normals than positions", [](json& d) { d["accessors"][6]["count"] = 2; },
         "$.accessors[6]", "expected 3 normals (one per position), found 2", true},
        {"node cycle",
         [](json& d) {
             // A braced list makes a JSON array, so children becomes [1]. Node 0 leads to 1 and 1
             // back to 0, and the cycle is reported at node 0.
             d["nodes"][0]["children"] = {1};
             d["nodes"][1]["children"] = {0};
         },
         "$.nodes[0].children", "expected a node hierarchy without cycles, found node 0 among its own descendants",
         false},
        {"node its own child", [](json& d) { d["nodes"][1]["children"] = {1}; },
         "$.nodes[1].children[0]", "found node 1 as its own child", false},
        {"node under two parents",
         [](json& d) {
             // The new node gets index 2, after the fixture's 0 and 1. Without it, child 2 would
             // be out of range instead of shared. The second parent is the one reported.
             d["nodes"].push_back({{"name", "Shared"}});
             d["nodes"][0]["children"] = {2};
             d["nodes"][1]["children"] = {2};
         },
         "$.nodes[1].children[0]", "expected each node under at most one parent, found node 2 under 0 and 1", false},
        {"child out of range", [](json& d) { d["nodes"][0]["children"] = {9}; },
         "$.nodes[0].children[0]", "expected a node index below 2, found 9", false},
        {"node mesh out of range", [](json& d) { d["nodes"][1]["mesh"] = 5; },
         "$.nodes[1].mesh", "expected a mesh index below 2, found 5", false},
    };
    testsupport::ScratchFolder root("gltf-structure");
    for (const StructureCase& c : cases) {
        SCOPED_TRACE(c.label);
        json doc = Fixture();
        c.edit(doc);
        const std::string path = (fs::path(root.Path()) / "Model.gltf").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Check opens it. Each row overwrites the previous one's file.
        std::ofstream(path) << doc.dump();

        GltfLoader::Problem problem;
        EXPECT_FALSE(GltfLoader::Check(path, problem));
        EXPECT_EQ(problem.where, c.where) << problem.what;
        EXPECT_NE(problem.what.find(c.what), std::string::npos) << problem.what;

        // A separate Problem, so what Check reported can't be mistaken for Load's own answer.
        GltfLoader::Problem loadProblem;
        const std::unique_ptr<Mesh> first = GltfLoader::Load(path, {}, loadProblem);
        // Faults in mesh 1 alone leave the first mesh loadable. Where Load does fail, it must name
        // the same path as Check.
        EXPECT_EQ(first != nullptr, c.firstMeshLoads) << loadProblem.where << ": " << loadProblem.what;
        if (!first) {
            EXPECT_EQ(loadProblem.where, c.where);
        }
    }
}

// Covers both the text and the binary form of the fixture. The problem is printed only if a check
// fails.
TEST(GltfStructure, AWellFormedFileChecksClean) {
    GltfLoader::Problem problem;
    EXPECT_TRUE(GltfLoader::Check((fs::path(RANGE_FIXTURES_DIR) / "content" / "models" / "TwoParts.gltf").string(), problem))
        << problem.where << ": " << problem.what;
    EXPECT_TRUE(GltfLoader::Check((fs::path(RANGE_FIXTURES_DIR) / "content" / "models" / "TwoParts.glb").string(), problem))
        << problem.where << ": " << problem.what;
}

}  // namespace
}  // namespace engine
