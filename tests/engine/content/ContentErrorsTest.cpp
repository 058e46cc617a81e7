/*
 * Feeds the content store damaged JSON, refused paths and overlong strings, and checks how much of
 * a file survives and what the log says about it. A bad value costs one log line and that value
 * alone, while JSON that does not parse costs the whole file. The loading tests share an order:
 * write or pick the files, initialize the store, start a log capture, load, compare the captured
 * lines, shut the store down. The store is reached through static calls, so a test must shut down
 * what it initialized before the next one starts. Two tests also call the path helpers directly,
 * without a store.
 */
#include <gtest/gtest.h>


#include "ContentTestTypes.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Material.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchFolder.h"

using namespace contenttest;
using engine::Content;

namespace {

using ScratchRoot = testsupport::ScratchFolder;

// A row is pasted into the second component of the prefab, which is why the paths run through
// components[1]. The numeric rows lie past what their type can hold: 4294967298 is 2^32 + 2 and
// would become 2 if cut to 32 bits, and 1e39 is above the largest float, about 3.4e38.
struct BadCase {
    const char* what;
    // It is inserted straight after a comma, so it must hold at least one member or the prefab
    // stops being valid JSON.
    const char* fields;  // JSON members added next to "m_Label": "kept"
    const char* path;    // the JSON path the error names
    // Searched for anywhere in the line, so a row may give only the telling part of the message.
    const char* expected;
};

// Each case spoils one thing in a prefab whose crate also sets m_Label.
const BadCase kCases[] = {
    {"unknown field", R"("m_Nope": 1)", "$.root.components[1].fields.m_Nope", "expected a field of Crate, found 'm_Nope'"},
    {"wrong value type", R"("m_Mass": "heavy")", "$.root.components[1].fields.m_Mass",
     "expected float, found string \"heavy\""},
    {"int given a fraction", R"("m_Health": 3.5)", "$.root.components[1].fields.m_Health", "expected int, found number 3.5"},
    {"enum given a name", R"("m_Mode": "Open")", "$.root.components[1].fields.m_Mode", "expected enum (int), found string"},
    {"deep record field", R"("m_Swings": [{"m_Sounds": [{"m_Sound": {"m_Volume": true}}]}])",
     "$.root.components[1].fields.m_Swings[0].m_Sounds[0].m_Sound.m_Volume", "expected float, found boolean true"},
    {"dangling reference", R"("m_Lid": {"object": "Missing"})", "$.root.components[1].fields.m_Lid.object",
     "expected an object at path 'Missing', found none"},
    {"reference of the wrong type", R"("m_Switch": {"object": "Part"})", "$.root.components[1].fields.m_Switch",
     "expected a reference to Switch, found an object 'Part'"},
    {"missing asset", R"("m_Info": {"asset": "items/None.json"})", "$.root.components[1].fields.m_Info.asset",
     "expected the asset file 'items/None.json', found none"},
    {"path leaving the root", R"("m_Info": {"asset": "../secret.json"})", "$.root.components[1].fields.m_Info.asset",
     "expected a path inside the content root: '../secret.json' leaves the content root"},
    {"absolute path", R"("m_Projectile": {"prefab": "/etc/arrow.json"})",
     "$.root.components[1].fields.m_Projectile.prefab", "'/etc/arrow.json' is absolute"},
    {"unknown event method", R"("m_OnOpen": [{"target": {"object": "Part"}, "method": "Explode"}])",
     "$.root.components[1].fields.m_OnOpen[0].method", "'Part' has no event method 'Explode'"},
    {"enum beyond 32 bits", R"("m_Mode": 4294967298)", "$.root.components[1].fields.m_Mode",
     "expected an int in range, found number 4294967298"},
    {"float beyond the float range", R"("m_Mass": 1e39)", "$.root.components[1].fields.m_Mass", "expected float"},
    {"vector beyond the float range", R"("m_Offset": [0, -1e39, 0])", "$.root.components[1].fields.m_Offset",
     "expected Vec3"},
    {"event argument beyond 64 bits",
     R"("m_OnDamage": [{"target": {"object": "Lever"}, "method": "SetLevel", "arg": 18446744073709551615}])",
     "$.root.components[1].fields.m_OnDamage[0].arg", "expected a bool, int, float or string argument"},
    {"event argument beyond the float range",
     R"("m_OnDamage": [{"target": {"object": "Lever"}, "method": "AddDamage", "arg": 1e39}])",
     "$.root.components[1].fields.m_OnDamage[0].arg", "expected a bool, int, float or string argument"},
    {"event argument of the wrong kind", R"("m_OnOpen": [{"target": {"object": ""}, "method": "Open", "arg": 1}])",
     "$.root.components[1].fields.m_OnOpen[0].method", "method 'Open' takes no argument, but an int is given"},
};

}  // namespace

// Runs the whole load once per row with its own folder and its own store, so a problem from one
// row cannot be counted in the next. The checks on Crate are the same for all rows: they list the
// defaults of the fields that rows spoil, whichever one is spoilt this time.
TEST(ContentErrors, EachBadValueGivesOnePreciseLineAndTheRestOfTheFileLoads) {
    RegisterContentTestTypes();
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchRoot root("content-errors");
        // The Light before the Crate and the two children after it are the parts that must
        // survive. They also serve as targets: Part has no Switch, which makes it the wrong type
        // for m_Switch, and Lever has the Switch whose methods the event rows name.
        root.Write("prefabs/Bad.json", std::string(R"({"kind": "prefab", "root": {"name": "Bad", "components": [
            {"type": "Light", "fields": {"m_Intensity": 4}},
            {"type": "Crate", "fields": {"m_Label": "kept", )") + c.fields + R"(}}],
            "children": [{"name": "Part", "components": [{"type": "Light"}]},
                         {"name": "Lever", "components": [{"type": "Switch"}]}]}})");
        Content::Initialize(root.Path());
        // Started after Initialize and before the load, so the single entry expected below comes
        // from reading this prefab.
        engine::LogCapture log;
        engine::GameObject* prefab = Content::LoadPrefab("prefabs/Bad.json");
        ASSERT_NE(prefab, nullptr);
        // A second line would mean that one mistake was reported twice or upset a neighbouring
        // value. The size must be asserted first because the checks below index entry 0.
        ASSERT_EQ(log.Entries().size(), 1u) << (log.Entries().empty() ? "no line" : log.Entries()[0].message);
        const std::string& line = log.Entries()[0].message;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        // rfind with start position 0 can match only at the beginning, which makes this a "starts
        // with" test.
        EXPECT_EQ(line.rfind("prefabs/Bad.json: ", 0), 0u) << line;
        // The colons on both sides pin the path exactly. An error that stopped at fields.m_Lid
        // would not match the row that expects fields.m_Lid.object.
        EXPECT_NE(line.find(std::string(": ") + c.path + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        // Everything else in the file still loaded, and the spoilt field kept its default.
        const Crate* crate = prefab->GetComponent<Crate>();
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->m_Label, "kept");
        EXPECT_FLOAT_EQ(crate->m_Mass, 10.0f);
        EXPECT_EQ(crate->m_Health, 100);
        EXPECT_FALSE(crate->m_Lid);
        EXPECT_FALSE(crate->m_Info);
        // The event rows wire one call each, so a count of 0 shows that the refused call was left
        // out rather than added half filled.
        EXPECT_EQ(crate->m_OnOpen.GetPersistentEventCount(), 0u);
        EXPECT_EQ(crate->m_OnDamage.GetPersistentEventCount(), 0u);
        EXPECT_EQ(crate->m_Mode, Mode::Idle);
        // The spoilt row is [0, -1e39, 0]: one component out of range refuses the vector as a
        // whole, and y stays 1 instead of turning into an infinity.
        EXPECT_EQ(crate->m_Offset, engine::Vec3(0, 1, 0));
        EXPECT_FLOAT_EQ(prefab->GetComponent<Light>()->m_Intensity, 4.0f);
        EXPECT_NE(prefab->GetTransform()->Find("Part"), nullptr);
        // The store's own count must agree with the log. It is 1 in every round, so it has to
        // start afresh with each Initialize.
        EXPECT_EQ(Content::ProblemCount(), 1u);
        Content::Shutdown();
    }
}

// Covers faults of a whole component, file or nested prefab. Nope is not registered at all, while
// GunInfo is a data asset and so cannot be created as a component. Both are skipped, and the Crate
// after them still loads.
TEST(ContentErrors, UnknownTypesAndBrokenFilesAreReportedWithTheirPlace) {
    RegisterContentTestTypes();
    ScratchRoot root("content-errors");
    root.Write("prefabs/Types.json", R"({"kind": "prefab", "root": {"name": "T", "components": [
        {"type": "Nope"}, {"type": "GunInfo"}, {"type": "Crate", "fields": {"m_Label": "kept"}}]}})");
    root.Write("prefabs/Broken.json", R"({"kind": "prefab", "root": {)");
    // Crate is a registered type, but a component, so it cannot stand as the type of an asset
    // file.
    root.Write("items/Unknown.json", R"({"kind": "asset", "type": "Crate"})");
    // The first child asks for the file that is still being read. Only that child is dropped: Loop
    // keeps its other child, Kept, hence the child count of 1 below.
    root.Write("prefabs/Loop.json", R"({"kind": "prefab", "root": {"name": "Loop", "children": [
        {"prefab": "prefabs/Loop.json"}, {"name": "Kept"}]}})");
    Content::Initialize(root.Path());
    engine::LogCapture log;
    engine::GameObject* prefab = Content::LoadPrefab("prefabs/Types.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->GetComponent<Crate>()->m_Label, "kept");
    EXPECT_EQ(Content::LoadPrefab("prefabs/Broken.json"), nullptr);
    EXPECT_EQ(Content::LoadAsset("items/Unknown.json"), nullptr);
    EXPECT_EQ(Content::LoadPrefab("prefabs/Broken.json"), nullptr);  // reported once only
    engine::GameObject* loop = Content::LoadPrefab("prefabs/Loop.json");  // contains itself
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetChildCount(), 1u);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    // Two lines from Types.json and one each from Broken.json, Unknown.json and Loop.json make
    // five. The second load of Broken.json adds none, so a sixth line would mean that a failed
    // file is reported again on each request.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "prefabs/Types.json: $.root.components[0].type: expected a registered component type, found 'Nope'.");
    EXPECT_NE(lines[1].find("prefabs/Types.json: $.root.components[1].type: expected a component type that can be "
                            "created, found 'GunInfo'"),
              std::string::npos);
    EXPECT_EQ(lines[2].rfind("prefabs/Broken.json: $: expected valid JSON", 0), 0u) << lines[2];
    EXPECT_NE(lines[3].find("items/Unknown.json: $.type: expected a data-asset type, found 'Crate'"), std::string::npos);
    EXPECT_EQ(lines[4], "prefabs/Loop.json: $.root.children[0].prefab: expected a prefab that does not contain "
                        "itself, but 'prefabs/Loop.json' is being read.");
    Content::Shutdown();
}

// File types are told apart by the last segment's extension, whatever its case.
TEST(ContentErrors, FileExtensionsAreReadFromTheLastSegmentInLowerCase) {
    EXPECT_EQ(engine::ContentPath::Extension("models/Barrel.GLTF"), ".gltf");
    // The folder v1.2 has a dot of its own, so the search must not begin at the first dot of the
    // path.
    EXPECT_EQ(engine::ContentPath::Extension("sounds/v1.2/Shot.Wav"), ".wav");
    // Here the only dot belongs to the folder, so the result is empty and not ".old/Barrel".
    EXPECT_EQ(engine::ContentPath::Extension("models.old/Barrel"), "");
    EXPECT_EQ(engine::ContentPath::Extension("Barrel"), "");
}

TEST(ContentErrors, PathsThatLeaveTheContentRootAreRefused) {
    // The accepted rows show the clean-up: "./" and a doubled slash disappear. A path that climbs
    // out is refused even if it would come back in, as "../content/..." might, and so is
    // "prefabs/..", which ends at the root itself and names no file.
    struct Case {
        const char* path;
        const char* normalized;  // nullptr: refused
    } cases[] = {
        {"prefabs/Crate.json", "prefabs/Crate.json"},
        {"./prefabs//Crate.json", "prefabs/Crate.json"},
        {"../content/prefabs/Crate.json", nullptr},
        {"prefabs/../../etc/passwd", nullptr},
        {"prefabs/..", nullptr},
        {"/etc/passwd", nullptr},
        {"C:/game/content/x.json", nullptr},
        {"prefabs\\Crate.json", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out, problem;
        const bool ok = engine::ContentPath::Normalize(c.path, out, problem);
        EXPECT_EQ(ok, c.normalized != nullptr) << problem;
        // Comparing a std::string with a null pointer is undefined, so the output is checked only
        // for accepted rows.
        if (c.normalized) {
            EXPECT_EQ(out, c.normalized);
        }
    }
    // A NUL would end the path early where the file is opened; control characters are refused.
    for (const std::string& bad : {std::string("textures/A.png\0../../x", 22), std::string("textures/A\n.png")}) {
        // The length 22 is given by hand: 14 characters for textures/A.png, 1 for the NUL and 7
        // for "../../x". Built without it, the string would end at the NUL and be an ordinary
        // valid path.
        std::string out, problem;
        EXPECT_FALSE(engine::ContentPath::Normalize(bad, out, problem)) << out;
        EXPECT_NE(problem.find("control character"), std::string::npos) << problem;
    }
    // Asked from code, the store refuses the same way and touches no file.
    RegisterContentTestTypes();
    // With the root set to the prefabs folder, "../prefabs/Crate.json" would lead back to a
    // fixture that does exist. The null result therefore comes from the refusal and not from a
    // missing file.
    Content::Initialize(FixtureRoot() + "/prefabs");
    engine::LogCapture log;
    EXPECT_EQ(Content::LoadPrefab("../prefabs/Crate.json"), nullptr);
    EXPECT_EQ(Content::LoadAsset("/etc/passwd"), nullptr);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[0].message.find("leaves the content root"), std::string::npos);
    EXPECT_NE(log.Entries()[1].message.find("is absolute"), std::string::npos);
    Content::Shutdown();
}

// File paths held in plain string fields (textures, terrain-layer materials, sprites) are
// confined like references: a refused one is one line naming the file and the JSON path, and
// the field keeps its default.
TEST(ContentErrors, FilePathFieldsAreConfinedToTheContentRoot) {
    struct Case {
        const char* path;
        const char* loaded;   // the texture the material ends with
        const char* problem;  // nullptr: accepted silently
    } cases[] = {
        {"textures/A.png", "textures/A.png", nullptr},
        {"./textures//A.png", "textures/A.png", nullptr},
        {"", "", nullptr},
        {"../outside.png", "", "'../outside.png' leaves the content root"},
        {"textures/../../outside.png", "", "leaves the content root"},
        {"/etc/passwd", "", "'/etc/passwd' is absolute"},
        {"textures\\\\A.png", "", "uses '\\'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchRoot root("content-paths");
        // The path is pasted in as raw JSON text, so a backslash is escaped twice: four in the C++
        // literal are two in the file and one in the value that is read.
        root.Write("materials/M.json", std::string(R"({"kind": "material", "fields": {"m_Shader": "Standard",
            "m_Textures": [{"m_Name": "_MainTex", "m_Texture": ")") + c.path + R"("}]}})");
        // The smallest terrain that fits together: 2 x 2 heights need four numbers, and a 1 x 1
        // alphamap with one layer needs one weight. m_DiffuseTexture is valid in all rows, so a
        // complaint can come only from m_Material.
        root.Write("terrains/T.json", std::string(R"({"kind": "asset", "type": "TerrainData", "fields": {
            "m_Size": [4, 2, 4], "m_HeightmapResolution": 2, "m_Heights": [0, 0, 0, 0],
            "m_AlphamapWidth": 1, "m_AlphamapHeight": 1, "m_Alphamaps": [1],
            "m_Layers": [{"m_DiffuseTexture": "textures/A.png", "m_Material": ")") + c.path + R"("}]}})");
        Content::Initialize(root.Path());
        engine::LogCapture log;
        // A failed load and an asset of another type both end as null here, so the two asserts
        // below cover both.
        auto* material = dynamic_cast<engine::Material*>(Content::LoadAsset("materials/M.json"));
        auto* terrain = dynamic_cast<engine::TerrainData*>(Content::LoadAsset("terrains/T.json"));
        ASSERT_NE(material, nullptr);
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(material->GetTexture("_MainTex"), c.loaded);
        ASSERT_EQ(terrain->LayerCount(), 1);
        EXPECT_EQ(terrain->Layers()[0].m_Material, c.loaded);
        // No texture is written to the folder, yet the accepted rows must log nothing: loading
        // judges the form of the path and not whether the file is there.
        if (!c.problem) {
            EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
        } else {
            // One line per file, in the order of the two loads above: the material first, then the
            // terrain.
            ASSERT_EQ(log.Entries().size(), 2u);
            EXPECT_EQ(log.Entries()[0].message.rfind("materials/M.json: $.fields.m_Textures[0].m_Texture: ", 0), 0u)
                << log.Entries()[0].message;
            EXPECT_EQ(log.Entries()[1].message.rfind("terrains/T.json: $.fields.m_Layers[0].m_Material: ", 0), 0u)
                << log.Entries()[1].message;
            for (const auto& e : log.Entries()) EXPECT_NE(e.message.find(c.problem), std::string::npos) << e.message;
        }
        Content::Shutdown();
    }
}

// A string too long to keep (a name, a field's text, a key) is one error naming the file and
// JSON path; it is dropped, so the object keeps its default and the rest of the file loads.
TEST(ContentErrors, OverlongStringsAreRefusedAndDropped) {
    RegisterContentTestTypes();
    ScratchRoot root("content-strings");
    // 5000 bytes is past the limit of 4096 that the messages name. The same text is used as an
    // object name, as a field's value and as a field's key, the three places where a string can be
    // refused.
    const std::string huge(5000, 'x');
    root.Write("prefabs/Long.json", R"({"kind": "prefab", "root": {"name": ")" + huge + R"(", "components": [
        {"type": "Crate", "fields": {"m_Label": ")" + huge + R"(", "m_Health": 7}}],
        "children": [{"name": "Kept", "components": [{"type": "Crate", "fields": {")" + huge + R"(": 1}}]}]}})");
    Content::Initialize(root.Path());
    engine::LogCapture log;
    engine::GameObject* prefab = Content::LoadPrefab("prefabs/Long.json");
    ASSERT_NE(prefab, nullptr);
    // Only the length is checked, so the name given in place of the refused one may change freely
    // as long as it is short.
    EXPECT_LT(prefab->GetName().size(), 100u);
    const Crate* crate = prefab->GetComponent<Crate>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->m_Label, "crate");
    EXPECT_EQ(crate->m_Health, 7);
    EXPECT_NE(prefab->GetTransform()->Find("Kept"), nullptr);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    ASSERT_EQ(lines.size(), 3u);
    // The lines follow the alphabetical order of the member names (children, components, name) and
    // not the order in the file, where the root's name comes first. The overlong key appears as
    // <key>, which keeps the log line short.
    const char* paths[] = {"$.root.children[0].components[0].fields.<key>", "$.root.components[0].fields.m_Label",
                           "$.root.name"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].rfind(std::string("prefabs/Long.json: ") + paths[i] + ": expected a string of at most 4096 "
                                 "bytes, found one of 5000", 0),
                  0u)
            << lines[i];
    }
    Content::Shutdown();
}
